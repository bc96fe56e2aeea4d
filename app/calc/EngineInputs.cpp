#include "EngineInputs.h"

#include "CalcRun.h"
#include "CalcText.h"
#include "Common.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace velatra {

namespace num = platform::num;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

constexpr double kAreaCountScale = 1700;  // the area count's bar is full at 1700 areas

bool Selected(const CalcRun& run, const QString& padded, const QString& exclusion)
{
    return ObjKenChk(padded.left(2), run.ObjKen) && !ListChk(padded, exclusion);
}

QString TabsToBlanks(QString line)
{
    line.replace('\t', ' ');
    return line;
}

// Whether a count field reads as a number as a whole: a count such as "七"
// or "2x" would otherwise be taken as 0 or 2 without a word. An empty field
// reads as 0.
bool IsNumberText(QString field)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$)"));
    field.remove(' ').remove('\t');
    return field.isEmpty() || number.match(field).hasMatch();
}

// What the engines can carry. An area's observed and expected totals travel
// in the per-area table MeridexK.OUT, 15 columns with 6 decimals: 7 digits
// before the point keep the blank that parts the columns (Ostrel's observed
// column, 8 wide, holds 7 digits and a blank as well), and every whole number
// up to 9999999 is exact in the engines' 32-bit floats (exact to 2^24).
constexpr double kMaxAreaTotal = 9999999;
// SMR and empirical Bayes SMR: Ostrel prints the area's expected count as
// given in 10 columns with 3 decimals; 1000000 fills them with asterisks.
constexpr double kMaxSmrExpected = 999999;
// NCAS, the sum of the observed counts, is a signed 32-bit integer in every engine.
constexpr double kMaxTotalObserved = 2147483647;

QString LimitText(double limit)
{
    return " " + QString::number(static_cast<qint64>(limit));
}

}  // namespace

QString CountFault(const QStringList& fields, int cSEL, double& observedSoFar)
{
    const qsizetype levels = (fields.size() - 1) / 2;
    double observed = 0;
    double expected = 0;
    for (qsizetype k = 1; k <= 2 * levels; ++k) {
        const double value = num::Val(fields.value(k));
        const bool isObserved = k <= levels;
        if (value < 0)
            return isObserved ? QStringLiteral("死亡数に負の値があります")
                              : QStringLiteral("期待死亡数または人口に負の値があります");
        (isObserved ? observed : expected) += value;
    }
    if (!(observed <= kMaxAreaTotal)) return "一地域の死亡数の合計が" + LimitText(kMaxAreaTotal) + "を越えています";
    const double maxExpected = cSEL == 1 || cSEL == 2 ? kMaxSmrExpected : kMaxAreaTotal;
    if (!(expected <= maxExpected))
        return "一地域の期待死亡数または人口の合計が" + LimitText(maxExpected) + "を越えています";
    observedSoFar += observed;
    if (observedSoFar > kMaxTotalObserved) return "死亡数の総計が" + LimitText(kMaxTotalObserved) + "を越えています";
    return QString();
}

int32_t MaxAreas(int cSEL)
{
    switch (cSEL) {
    case 1:
    case 2: return 3400;
    case 3: return 2064;
    case 4: return 3342;
    default: return 0;
    }
}

AreaCount ExamData(CalcRun& run, const QString& workFile, const QString& exclusion)
{
    AreaCount count;
    run.flgCancel = false;
    run.progress->open(QStringLiteral("地域数と階層数を調べています..."));
    const text::LinesResult read = text::readLines(workFile);
    if (!read.ok()) {
        run.progress->close();
        ui::msgBox(ReadFailureMessage(read.status, workFile, read.error, "ExamData"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        run.flgAbort = true;
        return count;
    }
    QString levelText;
    int32_t fieldsOfFirst = 0;
    double observedTotal = 0;
    for (const QString& raw : read.lines) {
        run.progress->report(count.areas / kAreaCountScale * 1000);
        if (run.flgCancel) {
            run.progress->close();
            return count;
        }
        if (!IsAreaLine(raw)) continue;
        const QString line = TabsToBlanks(raw);
        const QStringList fields = DataFields(line);
        // Only prefecture data stand for the whole country.
        if (run.req.AreaMode == 1 && fields.value(0).size() == 2) run.setObjKen(QStringLiteral("00"));
        const QString padded = PaddedCode(fields.value(0), run.req.AreaMode);
        // A code of another length would be cut to a wrong area (or to none):
        // only the level's length, or one digit short, is a code of this level.
        // Such a line matters only when it may belong to a target prefecture,
        // read either as the engines would (the padded code) or as written.
        const QString code = fields.value(0).trimmed();
        const qsizetype length = code.size();
        if (length != CodeLength(run.req.AreaMode) && length != CodeLength(run.req.AreaMode) - 1) {
            if (!ObjKenChk(padded.left(2), run.ObjKen) && !ObjKenChk(code.left(2), run.ObjKen)) continue;
            run.progress->close();
            ui::msgBox("地域コードの桁数が " + QString::number(length) + "で異常です\r\n" + line, ui::Buttons::Ok,
                       ui::Icon::Critical);
            run.flgCancel = true;
            return count;
        }
        if (!Selected(run, padded, exclusion)) continue;
        ++count.areas;
        const auto f = static_cast<int32_t>(fields.size());
        // The levels come from the first selected line; a line with another
        // field count would shift the engines' records.
        const bool bad = f % 2 == 0 || f < 3 || (fieldsOfFirst != 0 && f != fieldsOfFirst);
        if (bad) {
            run.progress->close();
            ui::msgBox("一行当たりのデータ個数が " + QString::number(f) + "で異常です\r\n" + line, ui::Buttons::Ok,
                       ui::Icon::Critical);
            run.flgCancel = true;
            return count;
        }
        if (!std::all_of(fields.begin() + 1, fields.end(), IsNumberText)) {
            run.progress->close();
            ui::msgBox("数値でないデータがあります\r\n" + line, ui::Buttons::Ok, ui::Icon::Critical);
            run.flgCancel = true;
            return count;
        }
        if (const QString fault = CountFault(fields, run.req.cSEL, observedTotal); !fault.isEmpty()) {
            run.progress->close();
            ui::msgBox(fault + "\r\n" + line + "\r\n" + run.req.fDAT + "を確認してください", ui::Buttons::Ok,
                       ui::Icon::Critical);
            run.flgCancel = true;
            return count;
        }
        if (fieldsOfFirst == 0) {
            fieldsOfFirst = f;
            count.levels = (f - 1) / 2;
            levelText = " 階層数:" + QString::number(count.levels);
        }
    }
    QString msg = " エリア:" + MakeAreaText(run.ObjKen) + levelText;
    if (run.mergersInUse) msg += QStringLiteral("(合併)");
    msg += " 地域数:" + QString::number(count.areas);
    run.setActiveCalcMsg(msg);

    const int32_t maximum = MaxAreas(run.req.cSEL);
    if (count.areas == 0) {
        ui::msgBox(QStringLiteral("地域数が0であるため、計算をキャンセルします"), ui::Buttons::Ok, ui::Icon::Critical);
        run.flgCancel = true;
    } else if (count.areas > maximum) {
        ui::msgBox("地域数が " + QString::number(count.areas) + "であり、最大値 " + QString::number(maximum) +
                       "を越えるため、計算をキャンセルします",
                   ui::Buttons::Ok, ui::Icon::Information);
        run.flgCancel = true;
    }
    run.progress->close();
    return count;
}

QString MeridexDatLine(const QString& paddedCode, int level, double observed, double expected)
{
    return paddedCode + num::formatNumber(level) + num::formatNumber15(observed) + num::formatNumber15(expected);
}

QString DumpLine(int ordinal, const QString& paddedCode, double observed, double expected)
{
    return QString::number(ordinal).rightJustified(7) + paddedCode.rightJustified(6) +
           QString::number(observed, 'f', 6).rightJustified(15) + QString::number(expected, 'f', 6).rightJustified(15);
}

QStringList GetData(CalcRun& run, const QString& workFile, const QString& dumpFile, const AreaCount& count,
                    const QString& exclusion)
{
    QStringList codes;
    run.flgCancel = false;
    run.progress->open(QStringLiteral("データを読み込み中..."));
    auto fail = [&](const QString& message) {
        run.progress->close();
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical);
        run.flgAbort = true;
        return QStringList();
    };
    const text::LinesResult read = text::readLines(workFile);
    if (!read.ok()) {
        return fail(ReadFailureMessage(read.status, workFile, read.error, "GetData"));
    }
    const int L = count.levels;
    const int N = count.areas;
    QStringList datLines;
    QStringList zeroList;
    std::vector<double> observedSum;
    std::vector<std::vector<double>> expected(static_cast<size_t>(L));
    std::vector<double> levelObserved(static_cast<size_t>(L), 0.0);
    for (int level = 1; level <= L; ++level) {
        int written = 0;
        for (const QString& raw : read.lines) {
            run.progress->report(N > 0 ? static_cast<double>(written) / N * 1000 : 0);
            if (run.flgCancel) {
                run.progress->close();
                return {};
            }
            if (!IsAreaLine(raw)) continue;
            const QStringList fields = DataFields(TabsToBlanks(raw));
            const QString padded = PaddedCode(fields.value(0), run.req.AreaMode);
            if (!Selected(run, padded, exclusion)) continue;
            if (level == 1) {
                codes << padded;
                observedSum.push_back(0.0);
            }
            const double o = num::Val(fields.value(level));
            const double e = num::Val(fields.value(L + level));
            observedSum[static_cast<size_t>(written)] += o;
            levelObserved[static_cast<size_t>(level - 1)] += o;
            expected[static_cast<size_t>(level - 1)].push_back(e);
            datLines << MeridexDatLine(padded, level, o, e);
            if (e == 0) zeroList << fields.value(0);
            ++written;
        }
    }
    QString error;
    if (text::writeLines(run.DataPath + "\\Meridex.DAT", datLines, &error) != text::Status::Ok)
        return fail(error + ErrorSuffix("GetData"));
    if (!zeroList.isEmpty()) {
        ui::msgBox("期待死亡数または人口が０の地域がありました\r\n地域コード:" + zeroList.join(','), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }

    // Internally standardised expected counts: each level's observed total
    // (a whole number) shared out by the level's expected values.
    std::vector<double> standardised(codes.size(), 0.0);
    for (int level = 0; level < L; ++level) {
        const std::vector<double>& e = expected[static_cast<size_t>(level)];
        double sum = 0;
        for (double v : e) sum += v;
        if (sum == 0) continue;
        const double total = static_cast<double>(num::roundHalfEven64(levelObserved[static_cast<size_t>(level)]));
        for (size_t i = 0; i < e.size(); ++i) standardised[i] += total * (e[i] / sum);
    }
    QStringList dump;
    for (qsizetype i = 0; i < codes.size(); ++i)
        dump << DumpLine(static_cast<int>(i + 1), codes[i], observedSum[static_cast<size_t>(i)],
                         standardised[static_cast<size_t>(i)]);
    if (text::writeLines(dumpFile, dump, &error) != text::Status::Ok) return fail(error + ErrorSuffix("GetData"));
    run.progress->close();
    return codes;
}

}  // namespace velatra
