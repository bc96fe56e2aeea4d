/*
 * Builds the coordinate work file for a municipal run with mergers, and the list of former
 * municipalities that the engines must leave out. A merger line is comma-separated: the merged
 * code, then, in fields 3 and 4, its coordinates in the order an estimate is written (longitude,
 * then latitude), and its former codes from field 5 on. MakeMergerGEO reads the merger copy, the
 * coordinate copy and the data work file and keeps the lines of former codes. For each merger line
 * it takes the given position or a count-weighted estimate from the formers, then adds every
 * target-prefecture line that is neither a merged nor a former code. Any failure or Cancel closes
 * the progress window and sets run.flgAbort.
 */
#include "MergerGeo.h"

#include "AppState.h"
#include "CalcRun.h"
#include "CalcText.h"
#include "Common.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QSet>

#include <cmath>

namespace velatra {

namespace fs = platform::fs;
namespace num = platform::num;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// A file longer than 3400 lines reports beyond 1000 per mille.
constexpr double kMaxDataLines = 3400;  // the scale of the reading progress

struct MergerLines {
    QStringList lines;  // target-prefecture merger lines
    QString targets;    // field 1 of each, comma-joined
    QString sources;    // fields 5.. of each, comma-joined
};

// A line starting with an apostrophe is skipped; the prefecture is the first two characters of
// field 1.
bool IsTargetMergerLine(const QString& line, const QString& objKen)
{
    return !line.startsWith('\'') && ObjKenChk(line.split(',').front().left(2), objKen);
}

MergerLines ReadMergerLines(const QStringList& lines, const QString& objKen)
{
    MergerLines out;
    QStringList targets;
    QStringList sources;
    for (const QString& line : lines) {
        if (!IsTargetMergerLine(line, objKen)) continue;
        const QStringList fields = line.split(',');
        out.lines << line;
        targets << fields.front();
        // An empty field names no former municipality; in the list it would
        // end every search before the formers of the later lines.
        for (qsizetype k = 4; k < fields.size(); ++k)
            if (!fields[k].isEmpty()) sources << fields[k];
    }
    out.targets = targets.join(',');
    out.sources = sources.join(',');
    return out;
}

}  // namespace

// Returns the first coordinate line whose first word equals code, or a default LonLat when none
// matches; MakeMergerGEO treats longitude and latitude both 0 as undefined.
LonLat GetGeoLonLat(const QStringList& geoLines, const QString& code)
{
    for (const QString& line : geoLines) {
        const QStringList words = GeoWords(line);
        if (words[0] != code) continue;
        return {DecodeCoordinate(words[1].trimmed(), true), DecodeCoordinate(words[2].trimmed(), false)};
    }
    return {};
}

// A code that is not found gives 0, the same as a zero weight.
double GetDataWeight(const QStringList& dataLines, const QString& code)
{
    for (const QString& line : dataLines) {
        const QStringList fields = DataFields(line);
        // Comma data may have blanks around the code ("01103 ,7 ,4").
        if (fields.value(0).trimmed() != code) continue;
        const auto f = fields.size();
        // With f fields the line has L = (f - 1) / 2 levels, and the weight is the sum of fields
        // L+1 to 2L; for example, "01103,7,4,2.5,1.5" has f = 5 and L = 2, so 2.5 + 1.5 = 4.
        const auto L = (f - 1) / 2;
        double weight = 0;
        for (qsizetype k = L + 1; k <= 2 * L; ++k) weight += num::Val(fields.value(k));
        return weight;
    }
    return 0;
}

// Latitude is the weighted mean; each longitude is weighted by (1 - latitude / 72) and the sum is
// divided back by that factor at the mean latitude. For example, weights 1 and 1 at (36, 140) and
// (36, 141) give S = 2 and latitude 36, then B / S = 70.25, divided by 0.5 gives 140.5. A zero
// total, or a mean latitude of 72 giving non-finite values, yields no position.
std::optional<LonLat> EstimatePosition(const std::vector<Former>& formers)
{
    double S = 0;
    double A = 0;
    double B = 0;
    for (const Former& f : formers) {
        S += f.weight;
        A += f.weight * f.position.latitude;
        B += (1 - f.position.latitude / 72) * f.weight * f.position.longitude;
    }
    if (S == 0) return std::nullopt;
    LonLat at;
    at.latitude = A / S;
    at.longitude = (B / S) / (1 - at.latitude / 72);
    if (!std::isfinite(at.latitude) || !std::isfinite(at.longitude)) return std::nullopt;
    return at;
}

void MakeMergerGEO(CalcRun& run, const QString& geoCopy, const QString& geoWorkFile, const QString& workFile)
{
    run.flgCancel = false;
    run.progress->open(QStringLiteral("合併を処理する準備をしています..."));
    // stop closes the progress window, shows a message if one is given, and aborts the run; the
    // callers return right after it.
    auto stop = [&](const QString& message = QString()) {
        run.progress->close();
        if (!message.isEmpty()) ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical);
        run.flgAbort = true;
    };
    auto read = [&](const QString& path, text::LinesResult& into) {
        into = text::readLines(path);
        if (into.ok()) return true;
        stop(ReadFailureMessage(into.status, path, into.error, "MakeMergerGEO"));
        return false;
    };
    // Reads a file keeping the lines whose code (field 1) is a former
    // municipality of a target prefecture, with progress and Cancel.
    auto keepSources = [&](const QStringList& lines, const QString& sources, bool geo, QStringList& kept) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            run.progress->report((i + 1) / kMaxDataLines * 1000);
            if (run.flgCancel) {
                stop();
                return false;
            }
            const QString code = geo ? GeoWords(lines[i])[0] : DataFields(lines[i]).value(0).trimmed();
            // Only lines of a target prefecture whose code ListChk finds among the former codes
            // are kept, which shortens the lookups that follow.
            if (ObjKenChk(code.left(2), run.ObjKen) && ListChk(code, sources)) kept << lines[i];
        }
        return true;
    };

    text::LinesResult mergerFile;
    if (!read(run.req.fMERtmp, mergerFile)) return;
    const MergerLines mergers = ReadMergerLines(mergerFile.lines, run.ObjKen);

    text::LinesResult geoFile;
    if (!read(geoCopy, geoFile)) return;
    run.progress->setCaption(QStringLiteral("合併を処理する準備をしています......1/4"));
    QStringList formerGeo;
    if (!keepSources(geoFile.lines, mergers.sources, true, formerGeo)) return;

    text::LinesResult dataFile;
    if (!read(workFile, dataFile)) return;
    run.progress->setCaption(QStringLiteral("合併を処理する準備をしています......2/4"));
    QStringList formerData;
    if (!keepSources(dataFile.lines, mergers.sources, false, formerData)) return;

    run.progress->setCaption(QStringLiteral("合併を処理する準備をしています......3/4"));
    QStringList output;
    QString undefinedBoundary;
    QString noWeight;
    QString estimates;
    const auto m = mergers.lines.size();
    for (qsizetype k = 0; k < m; ++k) {
        const QString& line = mergers.lines[k];
        const QStringList fields = line.split(',');
        // A merger line with both coordinates given is used as it is, with no estimate.
        if (!fields.value(2).isEmpty() && !fields.value(3).isEmpty()) {
            output << fields[0] + " " + fields[2] + " " + fields[3];
        } else {
            std::vector<Former> formers;
            bool complete = true;
            // The first former without coordinates or without a weight records the whole merger
            // line once and stops its estimate.
            for (qsizetype f = 4; f < fields.size(); ++f) {
                // An empty field (a trailing comma) names no former municipality,
                // as in the exclusion list.
                if (fields[f].isEmpty()) continue;
                const LonLat at = GetGeoLonLat(formerGeo, fields[f]);
                if (at.longitude == 0 && at.latitude == 0) {
                    undefinedBoundary += line + "\r\n";
                    complete = false;
                    break;
                }
                const double w = GetDataWeight(formerData, fields[f]);
                if (w == 0) {
                    noWeight += line + "\r\n";
                    complete = false;
                    break;
                }
                formers.push_back({at, w});
            }
            // Weights that sum to nothing give no position: handled as a missing weight.
            std::optional<LonLat> at;
            if (complete) {
                at = EstimatePosition(formers);
                if (!at) noWeight += line + "\r\n";
            }
            // Once any merger line has failed, later estimates are no longer added to the output,
            // but each line is still checked so the message can list every failing line.
            if (at && undefinedBoundary.isEmpty() && noWeight.isEmpty()) {
                const QString estimated =
                    fields[0] + " " + num::numberDigits15(at->longitude) + " " + num::numberDigits15(at->latitude);
                output << estimated;
                estimates += estimated + "\r\n";
            }
        }
        run.progress->report(static_cast<double>(k + 1) / m * 1000);
        if (run.flgCancel) {
            stop();
            return;
        }
    }

    // Formers without coordinates stop every method; the user may write the report to
    // VLT_Error.txt in the data folder setting.
    if (!undefinedBoundary.isEmpty()) {
        run.progress->close();
        const QString report = "合併元の境界地形が未定義です\r\n" + undefinedBoundary;
        if (ui::msgBox("処理を続行できません\r\n以下のメッセージをファイルしますか？\r\n\r\n" + report,
                       ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes) {
            // The folder setting keeps its trailing backslash; the name gets one.
            QString folder = run.state ? run.state->FldDat : QString();
            if (folder.endsWith('\\')) folder.chop(1);
            const QString errorFile = folder + "\\VLT_Error.txt";
            QString error;
            if (text::writeAll(errorFile, report + "\r\n", &error) == text::Status::Ok) {
                ui::msgBox("ファイルしました\r\n" + errorFile + "を確認してください\r\n" + noWeight, ui::Buttons::Ok,
                           ui::Icon::Information);
            } else {
                ui::msgBox(error, ui::Buttons::Ok, ui::Icon::Critical);
            }
        }
        run.flgAbort = true;
        return;
    }
    // Missing weights stop only the clustering test and the scan statistic (cSEL 3, 4); for SMR
    // methods the merged code is simply left out of the output here.
    if (!noWeight.isEmpty() && (run.req.cSEL == 3 || run.req.cSEL == 4)) {
        run.progress->close();
        ui::msgBox("合併先の緯度経度が未定義であるため\r\n"
                   "合併先の緯度経度を合併元の緯度経度と死亡数等から推定しようとしましたが\r\n"
                   "合併元の死亡数等が未定義であるため推定できません\r\n処理を続行できません\r\n" +
                       workFile.chopped(3) + "を確認してください\r\n" + noWeight,
                   ui::Buttons::Ok, ui::Icon::Information);
        run.flgAbort = true;
        return;
    }

    text::LinesResult geoAgain;
    // The coordinate copy is read again for the remaining lines of the target prefectures.
    if (!read(geoCopy, geoAgain)) return;
    run.progress->setCaption(QStringLiteral("合併を処理する準備をしています......4/4"));
    for (qsizetype i = 0; i < geoAgain.lines.size(); ++i) {
        run.progress->report((i + 1) / kMaxDataLines * 1000);
        if (run.flgCancel) {
            stop();
            return;
        }
        const QString code = GeoWords(geoAgain.lines[i])[0];
        // Only five-character codes of a target prefecture are kept, and never a merged or former
        // code, because those come from the merger lines.
        if (code.size() == 5 && ObjKenChk(code.left(2), run.ObjKen) && !ListChk(code, mergers.targets) &&
            !ListChk(code, mergers.sources))
            output << geoAgain.lines[i];
    }
    // The output is sorted, and empty lines are dropped before writing.
    SortByText(output);
    output.removeAll(QString());
    QString error;
    if (text::writeLines(geoWorkFile, output, &error) != text::Status::Ok) {
        stop(error + ErrorSuffix("MakeMergerGEO"));
        return;
    }
    // The estimated positions are shown after the file has been written.
    if (!estimates.isEmpty()) {
        run.progress->close();
        ui::msgBox("合併先の緯度経度が未定義ですので、合併元の緯度経度から計算しました\r\n" + estimates,
                   ui::Buttons::Ok, ui::Icon::Information);
    }
    run.progress->close();
}

// Returns the sorted, deduplicated, comma-joined former codes of target-prefecture merger lines,
// without empty fields and without any code that is itself the merged code of a target line; for
// example, a former 13201 that also heads its own merger line stays in the calculation. A read
// failure sets flgAbort and returns an empty list.
QString IranaiMergerMoto(CalcRun& run)
{
    const text::LinesResult read = text::readLines(run.req.fMERtmp);
    if (!read.ok()) {
        ui::msgBox(ReadFailureMessage(read.status, run.req.fMERtmp, read.error, "IranaiMergerMoto"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        run.flgAbort = true;
        return QString();
    }
    QSet<QString> targets;
    QStringList formers;
    for (const QString& line : read.lines) {
        if (!IsTargetMergerLine(line, run.ObjKen)) continue;
        const QStringList fields = line.split(',');
        targets.insert(fields.front());
        for (qsizetype k = 4; k < fields.size(); ++k) formers << fields[k];
    }
    QStringList kept;
    for (const QString& code : formers)
        if (!code.isEmpty() && !targets.contains(code)) kept << code;
    SortByText(kept);
    kept.removeDuplicates();
    return kept.join(',');
}

}  // namespace velatra
