/*
 * Runs the external engines for a calculation and judges what they left behind. Meridex_exe counts
 * the selected areas and writes Meridex.DAT (ExamData, GetData), joins their coordinates into
 * Meridex.GEO, may drop areas that lack coordinates, writes Meridex.RND, clears earlier outputs
 * and then runs either Meridex or Quillon through RunEngine. Ostrel_exe and Sorvin_exe go through
 * RunSecondEngine, which copies the first engine's outputs under the second engine's names and
 * runs it. Every runner sets run.flgAbort on entry and clears it only after the report has reached
 * the result file, so any early return leaves the run aborted.
 */
#include "EngineRunner.h"

#include "CalcRun.h"
#include "CalcText.h"
#include "Common.h"
#include "EngineFiles.h"
#include "EngineInputs.h"
#include "ResultFileCheck.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QCoreApplication>

namespace velatra {

namespace fs = platform::fs;
namespace process = platform::process;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// Deletes each named file that exists in the data root and skips the rest, so the list may name
// outputs of engines this method never runs.
void RemoveFiles(const QString& dataRoot, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString path = dataRoot + "\\" + QLatin1String(name);
        if (fs::FileExists(path)) fs::DeleteFile(path);
    }
}

// Shows the method's notice followed by the outcome's detail text; a cancelled run gets no notice
// of its own here.
void EngineFailed(const CalcRun& run, const EngineOutcome& outcome)
{
    if (outcome.cancelled) return;  // the road says so
    ShowCritical(EngineFailureNotice(run.req.cSEL) + outcome.detail);
}

// Copies the engine's report onto the result file, the user's file: one the
// user may not write is refused, a link is written through, its permissions
// stay. A failed or refused copy fails the run.
bool CopyReport(const CalcRun& run, const QString& report, const QString& resultFile)
{
    QString error;
    // On success the result file holds the report; on failure the copy's own error text follows
    // the method's notice.
    if (fs::CopyOntoUserFile(report, resultFile, &error)) return true;
    ShowCritical(EngineFailureNotice(run.req.cSEL) + error);
    return false;
}

}  // namespace

// cSEL 3 gives mode 0 (clustering) and 4 gives mode 2; every other value gives 1, but Road refuses
// codes outside 1-4 before this is called.
int16_t RunMode(int cSEL)
{
    if (cSEL == 3) return 0;
    if (cSEL == 4) return 2;
    return 1;
}

QString EngineFailureNotice(int cSEL)
{
    // Any code other than 1-3 falls to the last notice.
    switch (cSEL) {
    case 1: return QStringLiteral("SMRの計算ができませんでした\r\n");
    case 2: return QStringLiteral("OSTRELの計算ができませんでした\r\n");
    case 3: return QStringLiteral("Wexley集積性の計算ができませんでした\r\n");
    default: return QStringLiteral("Brannock集積性の計算ができませんでした\r\n");
    }
}

// The checks run in order: start, cancel, exit status, report present, report overflow. The first
// one that fails fills detail and returns with ok false, so started alone tells a start failure
// apart from every later one.
EngineOutcome RunEngine(CalcRun& run, const QString& program, const QString& report)
{
    EngineOutcome outcome;
    const QString& dataRoot = run.DataPath;
    const QString path = dataRoot + "\\" + program + ".exe";
    // Lets pending input and repaints run before the engine is started.
    QCoreApplication::processEvents();
    QString error;
    auto started = process::start(path, dataRoot, &error, process::ErrorOutput::Keep);
    if (!started) {
        outcome.detail = "プログラム：" + path + "を起動できませんでした\r\n" + error;
        return outcome;
    }
    outcome.started = true;
    // Clears any Cancel left by an earlier stage, otherwise the wait predicate would end the new
    // engine at once.
    run.flgCancel = false;
    run.progress->openWhileEngineRuns(QStringLiteral("計算中..."));
    // The predicate is polled while the engine runs; when it returns true, the engine process is
    // ended.
    const int code = started->waitForEnd([&run] { return run.flgCancel; });
    run.progress->close();
    // A process ended by this side is a cancel, and it carries no detail.
    if (started->endedByCaller()) {
        outcome.cancelled = true;
        return outcome;
    }
    // The engine's error output is kept and appended only to the exit-status and missing-report
    // failures.
    const QString said = started->standardError().trimmed();
    if (code != 0) {
        outcome.detail = program + "が異常終了しました（終了コード " + QString::number(code) + "）";
        if (!said.isEmpty()) outcome.detail += "\r\n" + said;
        return outcome;
    }
    if (!fs::FileExists(dataRoot + "\\" + report)) {
        outcome.detail = "ファイル：" + dataRoot + "\\" + report + "がありません";
        if (!said.isEmpty()) outcome.detail += "\r\n" + said;
        return outcome;
    }
    // An engine that exited with 0 still fails when ReportOverflow finds a value that outgrew its
    // field.
    if (const QString overflow = ReportOverflow(dataRoot + "\\" + report); !overflow.isEmpty()) {
        outcome.detail = overflow;
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

void Meridex_exe(CalcRun& run, const QString& workFile, const QString& geoWorkFile, const QString& resultFile,
                 const QString& dumpFile, int16_t mode, const QString& exclusion)
{
    run.flgAbort = true;
    const AreaCount count = ExamData(run, workFile, exclusion);
    // flgAbort is set from the start: a stage that failed shows as no areas.
    if (run.flgCancel || count.areas == 0) return;
    // An empty code list means GetData failed or was cancelled, and flgAbort is still set.
    const QStringList codes = GetData(run, workFile, dumpFile, count, exclusion);
    if (run.flgCancel || codes.isEmpty()) return;

    // Clears any Cancel left by GetData's progress so that the coordinate join starts fresh.
    run.flgCancel = false;
    run.progress->open(QStringLiteral("計算中..."));
    const text::LinesResult geo = text::readLines(geoWorkFile);
    if (!geo.ok()) {
        run.progress->close();
        ShowCritical(ReadFailureMessage(geo.status, geoWorkFile, geo.error, "Meridex_exe"));
        return;
    }
    // For SMR methods (cSEL 1, 2), JoinCoordinates is asked for placeholders, and the
    // missing-coordinate prompt further down never runs for them.
    const bool placeholders = run.req.cSEL == 1 || run.req.cSEL == 2;
    const std::optional<GeoJoin> join =
        JoinCoordinates(codes, geo.lines, run.req.AreaMode, run.ObjKen, placeholders, [&run](double perMille) {
            run.progress->report(perMille);
            return !run.flgCancel;
        });
    // No join ends this stage with no message here and flgAbort still set.
    if (!join) {
        run.progress->close();
        return;
    }
    QString error;
    if (text::writeLines(run.DataPath + "\\Meridex.GEO", join->lines, &error) != text::Status::Ok) {
        run.progress->close();
        ShowCritical(error + ErrorSuffix("Meridex_exe"));
        return;
    }
    if (!placeholders && !join->missing.isEmpty()) {
        const QString list = join->missing.join(',');
        ShowCritical(AreaCodeKind(run.req.AreaMode) + "【" + list + "】の緯度経度が未定義です\r\n" +
                     geoWorkFile.chopped(3) + "を確認してください");
        if (ui::msgBox("緯度経度が未定の地域" + list + "が含まれています\r\nこれを取り除き計算しますか？",
                       ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) {
            run.progress->close();
            return;
        }
        // Meridex.DAT is copied to a temporary file, read back, and rewritten without every line
        // whose first word is a missing code; for example, with 13101 missing, "13101 1  5  3.25 "
        // is dropped at every level.
        const QString dat = run.DataPath + "\\Meridex.DAT";
        const QString datTmp = run.DataPath + "\\Meridex.DATtmp";
        if (!fs::FileExists(dat) || !fs::CopyFile(dat, datTmp)) {
            run.progress->close();
            ShowCritical(MissingFileMessage(dat, "Meridex_exe"));
            return;
        }
        const text::LinesResult lines = text::readLines(datTmp);
        QStringList kept;
        for (const QString& line : lines.lines) {
            const QString code = line.section(' ', 0, 0, QString::SectionSkipEmpty);
            if (!join->missing.contains(code)) kept << line;
        }
        const text::Status written = text::writeLines(dat, kept, &error);
        fs::DeleteFile(datTmp);
        if (!lines.ok() || written != text::Status::Ok) {
            run.progress->close();
            ShowCritical((lines.ok() ? error : lines.error) + ErrorSuffix("Meridex_exe"));
            return;
        }
        // Appends "-n" to the run summary, n being the number of areas removed.
        run.appendActiveCalcMsg("-" + QString::number(join->missing.size()));
    }
    // The scan statistic (cSEL 4) uses LevelB, and every other method uses LevelW.
    const float alpha = run.req.cSEL == 4 ? run.LevelB : run.LevelW;
    const QString rnd =
        MeridexRndLine(run.req.init_val, WarmUpDraws(), run.req.nloop, static_cast<int32_t>(count.levels), alpha, mode);
    if (text::writeLines(run.DataPath + "\\Meridex.RND", {rnd}, &error) != text::Status::Ok) {
        run.progress->close();
        ShowCritical(error + ErrorSuffix("Meridex_exe"));
        return;
    }
    QCoreApplication::processEvents();
    run.progress->close();

    // Nothing an earlier run left may pass for this run's output.
    RemoveFiles(run.DataPath, {"MeridexO.OUT", "MeridexK.OUT", "Ostrel.DAT", "Ostrel.out", "Sorvin.DAT", "Sorvin.geo",
                               "Sorvin.rnd", "Sorvin.out"});
    // Mode 0 runs Meridex and reads MeridexO.OUT; modes 1 and 2 run Quillon, whose MeridexK.OUT is
    // the table the second engine reads.
    const bool clustering = mode == 0;
    const EngineOutcome outcome =
        clustering ? RunEngine(run, "Meridex", "MeridexO.OUT") : RunEngine(run, "Quillon", "MeridexK.OUT");
    if (!outcome.ok) {
        EngineFailed(run, outcome);
        return;
    }
    // Only the clustering report goes to the result file here; the other modes leave that to
    // Ostrel_exe or Sorvin_exe.
    if (clustering && !CopyReport(run, run.DataPath + "\\MeridexO.OUT", resultFile)) return;
    run.flgAbort = false;
}

namespace {

// One second engine: its program name, its report's file name, and the (from, to) file pairs
// copied in the data root before it starts.
struct SecondEngine {
    const char* program;
    const char* report;
    std::vector<std::pair<const char*, const char*>> copies;
};

void RunSecondEngine(CalcRun& run, bool& startFailure, const SecondEngine& engine)
{
    run.flgAbort = true;
    startFailure = false;
    // Each target is deleted first, and a missing source leaves its target absent, so the engine
    // never reads a copy left by an earlier run.
    for (const auto& [from, to] : engine.copies) {
        const QString target = run.DataPath + "\\" + QLatin1String(to);
        if (fs::FileExists(target)) fs::DeleteFile(target);
        const QString source = run.DataPath + "\\" + QLatin1String(from);
        if (fs::FileExists(source)) fs::CopyFile(source, target);
    }
    const QString report = run.DataPath + "\\" + QLatin1String(engine.report);
    // The old report is deleted so that it cannot pass RunEngine's check that a report exists.
    if (fs::FileExists(report)) fs::DeleteFile(report);
    const EngineOutcome outcome = RunEngine(run, QLatin1String(engine.program), QLatin1String(engine.report));
    if (!outcome.ok) {
        // Set only when the program could not be started, not when it failed afterwards.
        startFailure = !outcome.started;
        EngineFailed(run, outcome);
        return;
    }
    // The report goes onto the user's result file, fOUT; a refused copy leaves flgAbort set.
    if (!CopyReport(run, report, run.req.fOUT)) return;
    run.flgAbort = false;
}

}  // namespace

void Ostrel_exe(CalcRun& run, bool& startFailure)
{
    // Ostrel reads Quillon's table under the name Ostrel.DAT.
    RunSecondEngine(run, startFailure, {"Ostrel", "Ostrel.out", {{"MeridexK.out", "Ostrel.DAT"}}});
}

void Sorvin_exe(CalcRun& run, bool& startFailure)
{
    // Sorvin reads the table, the coordinates and the run line under its own names.
    RunSecondEngine(run, startFailure,
                    {"Sorvin",
                     "Sorvin.out",
                     {{"MeridexK.out", "Sorvin.DAT"}, {"Meridex.geo", "Sorvin.geo"}, {"Meridex.rnd", "Sorvin.rnd"}}});
}

}  // namespace velatra
