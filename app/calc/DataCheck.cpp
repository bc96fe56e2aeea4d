/*
 * Prepares the count data for the engines. The user's file is copied into a work file under the
 * data root, its area lines are sorted by padded code, only one line per code is kept, and the
 * result is written back over the copy. The caller gets false with flgAbort set on a missing file,
 * a read or write failure, a cancel, or a No to the duplicate question. The progress window is
 * closed on every path before returning or asking.
 */
#include "DataCheck.h"

#include "CalcRun.h"
#include "CalcText.h"
#include "Common.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <algorithm>

namespace velatra {

namespace fs = platform::fs;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// Bar scale of the first pass; a file of 3400 lines fills it.
constexpr double kMaxDataLines = 3400;  // the scale of the reading progress

}  // namespace

QString DataWorkFilePath(const QString& dataRoot, const QString& fDAT)
{
    return dataRoot + "\\" + GetFileName(fDAT) + "tmp";
}

SortedData SortAndDropDuplicates(const QStringList& lines, int areaMode)
{
    struct Keyed {
        QString code;
        QString line;
    };
    std::vector<Keyed> area;
    for (const QString& line : lines) {
        if (!IsAreaLine(line)) continue;
        area.push_back({PaddedCode(DataFields(line).value(0), areaMode), line});
    }
    // Ties on code fall back to the whole line, so among duplicates the textually smallest line is
    // kept, whatever the file order.
    std::stable_sort(area.begin(), area.end(), [](const Keyed& a, const Keyed& b) {
        const int byCode = QString::compare(a.code, b.code, Qt::CaseSensitive);
        if (byCode != 0) return byCode < 0;
        return QString::compare(a.line, b.line, Qt::CaseSensitive) < 0;
    });
    SortedData out;
    QString previous;
    bool first = true;
    for (const Keyed& k : area) {
        // `first` guards the empty starting previous. For codes 01101, 01101, 01102, the first
        // 01101 line and the 01102 line are kept, and 01101 is reported once as a duplicate.
        if (first || k.code != previous) {
            out.lines << k.line;
            previous = k.code;
            first = false;
        } else {
            out.duplicates << k.code;
        }
    }
    return out;
}

bool RunDataCheck(CalcRun& run, bool municipal)
{
    const QString proc = municipal ? QStringLiteral("Calc_ctv") : QStringLiteral("Calc_prf_med");
    run.flgCancel = false;
    if (municipal) run.progress->open(QStringLiteral("データをチェックしています..."));
    auto fail = [&](const QString& message) {
        run.progress->close();
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical);
        run.flgAbort = true;
        return false;
    };

    run.workFile = DataWorkFilePath(run.DataPath, run.req.fDAT);
    // A missing count file stops the run: a work file left by an earlier run
    // must never stand in for it.
    if (!fs::FileExists(run.req.fDAT)) return fail(MissingFileMessage(run.req.fDAT, proc));
    QString error;
    if (!fs::CopyFile(run.req.fDAT, run.workFile, &error) || !fs::FileExists(run.workFile))
        return fail(MissingFileMessage(run.workFile, proc));
    const text::LinesResult read = text::readLines(run.workFile);
    // The message names the user's file, not its copy.
    if (!read.ok()) return fail(text::readLines(run.req.fDAT).error + ErrorSuffix(proc));

    const qsizetype n = read.lines.size();
    if (municipal) {
        // This pass only moves the bar and polls for Cancel; no line is examined here.
        for (qsizetype i = 1; i <= n; ++i) {
            run.progress->report(i / kMaxDataLines * 1000);
            if (run.flgCancel) {
                run.progress->close();
                run.flgAbort = true;
                return false;
            }
        }
    }

    const SortedData sorted = SortAndDropDuplicates(read.lines, run.req.AreaMode);
    if (municipal) {
        for (qsizetype i = 1; i <= n; ++i) {
            // This pass is scaled by the actual line count, so it ends at 1000.
            run.progress->report(static_cast<double>(i) / n * 1000);
            if (run.flgCancel) {
                run.progress->close();
                run.flgAbort = true;
                return false;
            }
        }
    }
    if (text::writeLines(run.workFile, sorted.lines, &error) != text::Status::Ok)
        return fail(error + ErrorSuffix(proc));
    run.progress->close();

    // The question comes after the de-duplicated lines are already written, so the work file is
    // reduced whether or not the user goes on.
    if (!sorted.duplicates.isEmpty()) {
        const QString kind = municipal ? QStringLiteral("市区町村コード：") : QStringLiteral("都道府県コード：");
        const QString question = kind + sorted.duplicates.join(',') + "が複数あります\r\n" + run.req.fDAT +
                                 "を確認してください\r\n\r\n二番目以降を取り除き、計算を続行しますか？";
        if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes) {
            run.flgAbort = true;
            return false;
        }
    }
    return true;
}

}  // namespace velatra
