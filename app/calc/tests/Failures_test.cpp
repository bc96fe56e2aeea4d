// Failures of the calculation never leave an earlier run's report as the new
// result: a failing engine, a missing engine, a missing report, a refusal,
// a No or a Cancel end the run as not completed, and the result file and
// the result text copy keep what they held.
#include "CalcFixture.h"
#include "CalculationLinks.h"
#include "FrmCalc.h"
#include "MapWindow.h"
#include "frmCancel.h"
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <signal.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;
using ui::Icon;

namespace {

using test::Fixture;

// Builds the request every test here starts from, for analysis kind cSEL (1 to 4 below), with the
// result path that the completing runs expect to find in box.resultFile.
CalcRequest Request(int cSEL)
{
    return test::FixtureRequest(cSEL, "C:\\Velatra\\Data\\Source\\fix.out");
}

// The last message of every run that these tests expect to stop, whether it stopped through a
// failure, a refusal, a No or a Cancel.
const QString kCancelled = QStringLiteral("計算がキャンセルされました");

// Every test works in box, the sandbox the calculation runs in, and ends with expectUntouched()
// from the fixture where the earlier result must survive.
class Failures : public test::EarlierResultTest {};

}  // namespace

TEST_F(Failures, AnEngineThatFailsLeavesTheResultAsItWas)
{
    // One failure: the analysis kind, the engine program to replace, the shell script put in its
    // place, and the expected start of the critical notice.
    struct Case {
        int cSEL;
        const char* engine;
        QByteArray script;  // empty: the engine is missing
        QString notice;     // the message's beginning
    };
    // The cases cover a nonzero exit whose stderr line is carried into the notice, a clean exit
    // that leaves no report, an engine removed so it cannot start, and a process killed by a
    // signal, which the notice reports as exit code -1.
    const Case cases[] = {
        {1, "Ostrel.exe", "echo ' エラー: 入力が壊れています' >&2; exit 2",
         "SMRの計算ができませんでした\r\nOstrelが異常終了しました（終了コード 2）\r\nエラー: 入力が壊れています"},
        {2, "Quillon.exe", "exit 1", "OSTRELの計算ができませんでした\r\nQuillonが異常終了しました（終了コード 1）"},
        {2, "Ostrel.exe", "exit 0", "OSTRELの計算ができませんでした\r\nファイル：C:\\Velatra\\Ostrel.outがありません"},
        {3, "Meridex.exe", "exit 0",
         "Wexley集積性の計算ができませんでした\r\nファイル：C:\\Velatra\\MeridexO.OUTがありません"},
        {3, "Meridex.exe", "",
         "Wexley集積性の計算ができませんでした\r\nプログラム：C:\\Velatra\\Meridex.exeを起動できませんでした"},
        {4, "Sorvin.exe", "",
         "Brannock集積性の計算ができませんでした\r\nプログラム：C:\\Velatra\\Sorvin.exeを起動できませんでした"},
        {4, "Sorvin.exe", "kill -9 $$",
         "Brannock集積性の計算ができませんでした\r\nSorvinが異常終了しました（終了コード -1）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        // Restores every engine first, so a script or a removal from the previous case does not
        // carry over.
        box.copyEngines();
        if (c.script.isEmpty()) {
            QFile::remove(box.host(QLatin1String(c.engine)));
        } else {
            box.writeEngine(QLatin1String(c.engine), c.script);
        }
        // Reports of an earlier run must not pass for this run's.
        for (const char* stale : {"ostrel.out", "MeridexO.OUT", "sorvin.OUT", "MeridexK.OUT"})
            box.write(QLatin1String(stale), " /*\r\n earlier report\r\n */\r\n");
        // Yes answers the duplicate question; kinds 3 and 4 show two more messages before the
        // engine runs, answered Ok and Yes.
        ScriptedResponder r({Reply::button(Answer::Yes)});
        if (c.cSEL >= 3) {
            r.push(Answer::Ok);
            r.push(Answer::Yes);
        }
        // A marker value set before the run, so any change the run makes to resultFile shows in
        // the checks that follow.
        box.resultFile = "<unset>";
        RunCalculation(Request(c.cSEL));
        // The failure notice is second to last, just before the cancelled notice, so at least two
        // messages must have been shown.
        ASSERT_GE(r.shown().size(), 2u);
        const Shown notice = r.shown()[r.shown().size() - 2];
        EXPECT_TRUE(notice.text.startsWith(c.notice)) << notice.text.toStdString();
        EXPECT_EQ(notice.icon, Icon::Critical);
        EXPECT_EQ(r.last().text, kCancelled);
        EXPECT_EQ(r.last().icon, Icon::Information);
        expectUntouched();
    }
}

TEST_F(Failures, TheDuplicateQuestion)
{
    {
        // No to the critical Yes/No question stops the run before Meridex.DAT is written, leaving
        // just the question and the cancelled notice.
        ScriptedResponder r({Reply::button(Answer::No)});
        RunCalculation(Request(1));
        ASSERT_EQ(r.shown().size(), 2u);
        EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(r.shown()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(r.last().text, kCancelled);
        EXPECT_FALSE(box.exists("Meridex.DAT"));
        expectUntouched();
    }
    {
        // Yes lets the same run go on to completion with only the question shown.
        ScriptedResponder r({Reply::button(Answer::Yes)});
        RunCalculation(Request(1));
        EXPECT_EQ(r.shown().size(), 1u);
        EXPECT_EQ(box.resultFile, "C:\\Velatra\\Data\\Source\\fix.out");
        // Yes keeps the first line of 02202 in sort order.
        EXPECT_TRUE(box.read("fix.dattmp").contains("02202 0 2 1 2\r\n"));
        // A later 02202 line, whose second value is 9, must have been dropped from the work file.
        EXPECT_FALSE(box.read("fix.dattmp").contains("02202 9"));
    }
}

TEST_F(Failures, CancelDuringTheDataCheck)
{
    // Cancel pressed in the progress window while the data are read.
    ScriptedResponder r;
    // A zero timer fires at the first event pass inside the run, while the data check window is
    // up; closing that window acts as its Cancel.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == "データをチェックしています...") w->close();
        }
    });
    // 2000 copies of one line keep the data check busy long enough for the timer to find its
    // window.
    box.write("Data/Source/fix.dat", QByteArray("01101 5 3\r\n").repeated(2000));
    RunCalculation(Request(1));
    // Cancel brings only the cancelled notice, with no failure message before it.
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.last().text, kCancelled);
    EXPECT_FALSE(box.exists("Meridex.DAT"));
    expectUntouched();
}

// An engine that runs on and on: while it runs, the progress window shows
// the run is alive; its Cancel ends the engine process, and the run ends as
// cancelled with the result as it was.
TEST_F(Failures, CancelWhileAnEngineRunsEndsTheEngine)
{
    // One engine per case; kind 1 appears twice, replacing Quillon in one case and Ostrel in the
    // other.
    const std::pair<int, const char*> cases[] = {
        {3, "Meridex.exe"}, {1, "Quillon.exe"}, {1, "Ostrel.exe"}, {2, "Ostrel.exe"}, {4, "Sorvin.exe"}};
    for (const auto& [cSEL, engine] : cases) {
        SCOPED_TRACE(engine);
        box.copyEngines();
        // The script records its own process id and then execs sleep, so the pid file names the
        // very process that must end, and its appearance tells the timer the engine has started.
        box.writeEngine(QLatin1String(engine), "echo $$ > engine.pid; exec sleep 60");
        // Removes the pid file of the previous case so the timer waits for this case's engine.
        QFile::remove(box.host("engine.pid"));
        ScriptedResponder r({Reply::button(Answer::Yes)});
        if (cSEL >= 3) {
            r.push(Answer::Ok);
            r.push(Answer::Yes);
        }
        // The user presses Cancel once the engine has started.
        QString caption;
        bool alive = false;
        QTimer user;
        // Polls every 10 ms and does nothing until the pid file exists; then it finds the visible
        // frmCancel, records its caption and whether its bar has range 0 to 0 (Qt's busy
        // indicator), and presses Cancel once.
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!box.exists("engine.pid")) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* window = dynamic_cast<frmCancel*>(w);
                if (!window || !window->isVisible()) continue;
                caption = window->windowTitle();
                alive = window->prb1->minimum() == 0 && window->prb1->maximum() == 0;
                window->cmdCancel->click();
                user.stop();
            }
        });
        user.start(10);
        RunCalculation(Request(cSEL));
        user.stop();
        EXPECT_EQ(caption, "計算中...");
        EXPECT_TRUE(alive);
        ASSERT_FALSE(r.shown().empty());
        EXPECT_EQ(r.last().text, kCancelled);
        // A cancel is not a failure, so the text shared by the failure notices of the first test
        // must appear in no message.
        for (const Shown& shown : r.shown()) EXPECT_FALSE(shown.text.contains("計算ができませんでした"));
        const pid_t pid = QString::fromLatin1(box.read("engine.pid")).trimmed().toInt();
        ASSERT_GT(pid, 0);
        // kill with signal 0 sends nothing and only checks for the process; a nonzero return means
        // the engine no longer exists.
        EXPECT_NE(::kill(pid, 0), 0);  // the engine is gone
        expectUntouched();
        // The progress window must be gone once the run returns.
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(dynamic_cast<frmCancel*>(w) && w->isVisible());
    }
}

TEST_F(Failures, NoCountFileNeverFallsBackToAnEarlierWorkFile)
{
    // An earlier work file exists while the source data file is removed; the run must report the
    // missing source rather than read the work file.
    box.write("fix.dattmp", "01101 5 3\r\n");
    QFile::remove(box.host("Data/Source/fix.dat"));
    ScriptedResponder r;
    RunCalculation(Request(1));
    ASSERT_EQ(r.shown().size(), 2u);
    // The message names the missing source path followed by the routine label error:Calc_ctv.
    EXPECT_EQ(r.shown()[0].text, "ファイル：C:\\Velatra\\Data\\Source\\fix.datがありません\r\nerror:Calc_ctv\r\n");
    EXPECT_FALSE(box.exists("Meridex.DAT"));
    expectUntouched();
}

TEST_F(Failures, AnUndecidedAreaLevelIsRefused)
{
    ScriptedResponder r;
    CalcRequest request = Request(1);
    // AreaMode 0 leaves the area level undecided; the run refuses before any work file is written.
    request.AreaMode = 0;
    RunCalculation(request);
    ASSERT_EQ(r.shown().size(), 2u);
    EXPECT_TRUE(r.shown()[0].text.startsWith("死亡数等データの地域コードの桁数から"));
    EXPECT_FALSE(box.exists("fix.dattmp"));
    expectUntouched();
}

TEST_F(Failures, AResultFileThatWouldOverwriteAnInputIsRefusedBeforeAnythingIsWritten)
{
    box.write("vlt.ini", "settings\r\n");
    // Each target is an input, an engine, the settings file or a temporary or work file of the
    // run, some written in other letter case or with a .. step, so the refusal must go by the file
    // the path reaches.
    const char* const targets[] = {
        "C:\\Velatra\\Data\\Source\\FIX.DAT",
        "C:\\Velatra\\Data\\Source\\fixgeo.dat",
        "C:\\Velatra\\Data\\Source\\fixmerger.dat",
        "C:\\Velatra\\Meridex.exe",
        "C:\\Velatra\\vlt.ini",
        "C:\\Velatra\\tmp.vlt$1",
        "C:\\Velatra\\geo.dattmp",
        "C:\\Velatra\\Data\\..\\fix.dattmp",
        "C:\\Velatra\\tmp.out$1",
        "C:\\Velatra\\MeridexO.OUT",
    };
    // Kept so the end of the test can prove that no case overwrote the engine.
    const QByteArray engine = box.read("Meridex.exe");
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        ScriptedResponder r;
        CalcRequest request = Request(3);
        request.fOUT = QLatin1String(target);
        RunCalculation(request);
        ASSERT_EQ(r.shown().size(), 2u);
        // Only the start is checked: the refusal begins with the target path exactly as given.
        EXPECT_TRUE(r.shown()[0].text.startsWith("結果ファイル：" + request.fOUT + "は"))
            << r.shown()[0].text.toStdString();
        EXPECT_EQ(r.last().text, kCancelled);
        EXPECT_FALSE(box.exists("fix.dattmp"));
        EXPECT_FALSE(box.exists("geo.dattmp"));
    }
    // After all cases the engine, the settings file and the source data still hold their starting
    // contents.
    EXPECT_EQ(box.read("Meridex.exe"), engine);
    EXPECT_EQ(box.read("vlt.ini"), "settings\r\n");
    EXPECT_EQ(box.read("Data/Source/fix.dat"), Fixture("fix.dat"));
    expectUntouched();
}

// The analysis's own control and legend files are never its result file,
// whatever the case of the name or the way to it.
TEST_F(Failures, AResultFileNamedLikeTheControlOrLegendFileIsRefused)
{
    // Writes the control and legend files the request names, so their contents can be checked
    // after every refusal.
    box.write("Data/Source/study.vlt", "CalcData<1,fix.dat,study.vlt>\r\n");
    box.write("Data/Source/study_SMR.rng", "legend\r\n");
    const struct {
        const char* target;
        const char* what;
    } cases[] = {
        {"C:\\Velatra\\Data\\Source\\study.vlt", "制御ファイル"},
        {"C:\\Velatra\\Data\\Source\\STUDY.VLT", "制御ファイル"},
        {"C:\\Velatra\\Data\\..\\Data\\Source\\Study.vlt", "制御ファイル"},
        {"C:\\Velatra\\Data\\Source\\study_SMR.rng", "凡例ファイル"},
        {"C:\\Velatra\\Data\\Source\\Study_smr.RNG", "凡例ファイル"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ScriptedResponder r;
        CalcRequest request = Request(1);
        request.fVLT = "C:\\Velatra\\Data\\Source\\study.vlt";
        request.fRNG = "C:\\Velatra\\Data\\Source\\study_SMR.rng";
        request.fOUT = QString::fromUtf8(c.target);
        RunCalculation(request);
        ASSERT_EQ(r.shown().size(), 2u);
        // The full message names which of the two files the target matches; the what column gives
        // that word.
        EXPECT_EQ(r.shown()[0].text, "結果ファイル：" + request.fOUT + "は" + QString::fromUtf8(c.what) +
                                         "と同じファイルのため、書き込めません\r\n結果ファイルを変更してください");
        EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(r.last().text, kCancelled);
        EXPECT_FALSE(box.exists("fix.dattmp"));
    }
    EXPECT_EQ(box.read("Data/Source/study.vlt"), "CalcData<1,fix.dat,study.vlt>\r\n");
    EXPECT_EQ(box.read("Data/Source/study_SMR.rng"), "legend\r\n");
    expectUntouched();
}

// The result file is the user's: one the user may not write is refused after
// the engines, with a message naming it, and the run fails with the file as
// it was; a link is written through and stays a link.
TEST_F(Failures, TheReportIsWrittenOntoTheResultFileAsTheUsersFile)
{
    namespace stdfs = std::filesystem;
    // result is the path the run writes; shared is the file behind it when a case goes through a
    // symlink.
    const stdfs::path result = box.host("Data/Source/fix.out").toStdString();
    const stdfs::path shared = box.host("shared.out").toStdString();
    // readOnly leaves no write bit; groupWrites adds owner and group write, so the two completing
    // cases can be written.
    const stdfs::perms readOnly = stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read;
    const stdfs::perms groupWrites = readOnly | stdfs::perms::owner_write | stdfs::perms::group_write;
    const struct {
        int cSEL;
        bool throughLink;
        stdfs::perms mode;
        const char* notice;  // empty: the run completes
    } cases[] = {
        {1, false, readOnly, "SMRの計算ができませんでした\r\n"},
        {3, false, readOnly, "Wexley集積性の計算ができませんでした\r\n"},
        {1, true, readOnly, "SMRの計算ができませんでした\r\n"},
        {1, true, groupWrites, ""},
        {3, true, groupWrites, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cSEL) + (c.throughLink ? " through a link" : ""));
        // Both paths are removed first, because the link from a link case would otherwise survive
        // and create_symlink fails on an existing path.
        stdfs::remove(result);
        stdfs::remove(shared);
        box.write(c.throughLink ? "shared.out" : "Data/Source/fix.out", "earlier result\r\n");
        box.write("tmp.out$1", "earlier copy\r\n");
        const stdfs::path file = c.throughLink ? shared : result;
        // The mode goes on the file that holds the data, the link target when throughLink is set.
        stdfs::permissions(file, c.mode);
        if (c.throughLink) stdfs::create_symlink(shared, result);
        box.resultFile = "";
        ScriptedResponder r({Reply::button(Answer::Yes)});
        if (c.cSEL >= 3) {
            r.push(Answer::Ok);
            r.push(Answer::Yes);
        }
        // A failing case needs one more Ok, for the write-refused notice.
        if (*c.notice) r.push(Answer::Ok);
        RunCalculation(Request(c.cSEL));
        const QByteArray written = box.read(c.throughLink ? "shared.out" : "Data/Source/fix.out");
        // The run must neither change the file's mode nor replace the link with a plain file.
        EXPECT_EQ(stdfs::status(file).permissions(), c.mode);
        EXPECT_EQ(stdfs::is_symlink(result), c.throughLink);
        if (*c.notice) {
            ASSERT_GE(r.shown().size(), 2u);
            // The notice names the result path as requested, even when the data sit behind a link.
            EXPECT_EQ(r.shown()[r.shown().size() - 2].text,
                      QString::fromUtf8(c.notice) +
                          "ファイル：C:\\Velatra\\Data\\Source\\fix.outは書き込みが禁止されています");
            EXPECT_EQ(r.last().text, kCancelled);
            EXPECT_EQ(written, "earlier result\r\n");
            EXPECT_EQ(box.read("tmp.out$1"), "earlier copy\r\n");
            EXPECT_EQ(box.resultFile, "");
        } else {
            // A completing run uses every scripted reply.
            EXPECT_EQ(r.unanswered(), 0);
            // The report begins like the engine reports, and the text copy tmp.out$1 holds the
            // same bytes.
            EXPECT_TRUE(written.startsWith(" /*")) << written.left(80).toStdString();
            EXPECT_EQ(box.read("tmp.out$1"), written);
            EXPECT_EQ(box.resultFile, "C:\\Velatra\\Data\\Source\\fix.out");
        }
    }
}

TEST_F(Failures, MissingCoordinateAndMergerFilesAreReplacedWithANotice)
{
    // Fallback files in the data root, used when the requested coordinate and merger files do not
    // exist.
    box.write("geo.dat", Fixture("fixgeo.dat"));
    box.write("Merger.dat", Fixture("fixmerger.dat"));
    CalcRequest request = Request(1);
    request.fGEO = "C:\\Velatra\\Data\\Source\\nogeo.dat";
    request.fMER = "C:\\Velatra\\Data\\Source\\nomerger.dat";
    // Yes answers the duplicate question, then one Ok for each fallback notice.
    ScriptedResponder r({Reply::button(Answer::Yes), Reply::button(Answer::Ok), Reply::button(Answer::Ok)});
    RunCalculation(request);
    ASSERT_EQ(r.shown().size(), 3u);
    // The merger notice comes before the coordinate notice.
    EXPECT_EQ(r.shown()[1].text, "合併データ：C:\\Velatra\\Data\\Source\\nomerger.datがありません\r\n"
                                 "C:\\Velatra\\Merger.datを代わりに使用します");
    EXPECT_EQ(r.shown()[2].text, "緯度経度データ：C:\\Velatra\\Data\\Source\\nogeo.datがありません\r\n"
                                 "C:\\Velatra\\geo.datを代わりに使用します");
    EXPECT_EQ(r.shown()[1].icon, Icon::Critical);
    // The fallback contents reach the work files: merger.dattmp, and both geo.orgtmp and
    // geo.dattmp.
    EXPECT_EQ(box.read("merger.dattmp"), Fixture("fixmerger.dat"));
    EXPECT_EQ(box.read("geo.orgtmp"), Fixture("fixgeo.dat"));
    EXPECT_EQ(box.read("geo.dattmp"), Fixture("fixgeo.dat"));
    EXPECT_EQ(box.resultFile, request.fOUT);
}

TEST_F(Failures, OnlyARunWithMergersNeedsAMergerFile)
{
    // Neither the analysis's merger file nor the data root's Merger.dat.
    for (const bool mergers : {false, true}) {
        SCOPED_TRACE(mergers);
        // Only with box.mergers set does the run need a merger file, so only then does the missing
        // Merger.dat stop it.
        box.mergers = mergers;
        CalcRequest request = Request(1);
        request.fMER = "C:\\Velatra\\Data\\Source\\nomerger.dat";
        ScriptedResponder r({Reply::button(Answer::Yes), Reply::button(Answer::Ok), Reply::button(Answer::Ok)});
        box.resultFile = "<unset>";
        box.write("Data/Source/fix.out", "earlier result\r\n");
        box.write("tmp.out$1", "earlier copy\r\n");
        RunCalculation(request);
        if (!mergers) {
            // Without mergers the missing merger file is never looked for and no merger work file
            // is written.
            EXPECT_EQ(r.shown().size(), 1u);  // the duplicate question alone
            EXPECT_EQ(box.resultFile, request.fOUT);
            EXPECT_FALSE(box.exists("merger.dattmp"));
        } else {
            // With mergers four messages appear: the third names the missing Merger.dat and the
            // last is the cancelled notice.
            ASSERT_EQ(r.shown().size(), 4u);
            EXPECT_EQ(r.shown()[2].text, "ファイル：C:\\Velatra\\Merger.datがありません\r\nerror:Calc_ctv\r\n");
            EXPECT_EQ(r.last().text, kCancelled);
            expectUntouched();
        }
    }
}

TEST_F(Failures, AnEmptyResultFileNameIsRefused)
{
    ScriptedResponder r;
    CalcRequest request = Request(1);
    // A name of one blank is refused the same way as no name at all.
    request.fOUT = " ";
    RunCalculation(request);
    ASSERT_EQ(r.shown().size(), 2u);
    EXPECT_EQ(r.shown()[0].text, "結果ファイルが指定されていません");
    EXPECT_FALSE(box.exists("fix.dattmp"));
    expectUntouched();
}

TEST_F(Failures, NoToTheUndefinedCoordinatesStopsBeforeTheEngine)
{
    // Yes and Ok answer the first two messages of kind 3, and No answers the question at index 2;
    // the engine would write ran.txt, so its absence proves it never started.
    ScriptedResponder r({Reply::button(Answer::Yes), Reply::button(Answer::Ok), Reply::button(Answer::No)});
    box.writeEngine("Meridex.exe", "echo ran > ran.txt");
    RunCalculation(Request(3));
    ASSERT_EQ(r.shown().size(), 4u);
    EXPECT_EQ(r.shown()[2].icon, Icon::Question);
    EXPECT_EQ(r.last().text, kCancelled);
    EXPECT_FALSE(box.exists("ran.txt"));
    expectUntouched();
}

TEST_F(Failures, OneCalculationAtATimeWithTheStateTakenAtItsStart)
{
    ScriptedResponder r({Reply::button(Answer::Ok), Reply::button(Answer::Yes)});
    bool runningSeen = false;
    // Fires at the first event pass of the run, while it reads its data.
    QTimer::singleShot(0, [&] {
        // A window changes the state the run has taken ...
        MainForm->ObjKen = "01";
        MainForm->LevelW = 0.01f;
        box.mergers = true;
        // ... and another asks for a calculation.
        runningSeen = CallLink(AppLinks().calculation.running);
        RunCalculation(Request(1));
    });
    // Set before the run, so the nested call in the timer sees the live running state.
    AppLinks().calculation.running = [] { return CalculationRunning(); };
    RunCalculation(Request(1));
    EXPECT_TRUE(runningSeen);
    // The shared state keeps the new value; the run simply does not use it.
    EXPECT_EQ(MainForm->ObjKen, "01");  // the change came while the run read its data
    ASSERT_EQ(r.shown().size(), 2u);
    EXPECT_EQ(r.shown()[0].text, "計算中です。計算が終わってから、もう一度実行してください");
    // The refusal came first, answered by Ok; the duplicate question of the first run came second,
    // answered by Yes.
    EXPECT_TRUE(r.shown()[1].text.startsWith("市区町村コード：02202が複数あります"));
    EXPECT_EQ(box.resultFile, "C:\\Velatra\\Data\\Source\\fix.out");
    // Both the run message and Meridex.RND show the state taken at the start: not the single area
    // 01, and still .05 rather than the 0.01 set during the run.
    EXPECT_EQ(MainForm->ActiveCalcMsg, " エリア:01-02 階層数:2 地域数:8");
    EXPECT_TRUE(box.read("Meridex.RND").contains(" .05 "));
    // The running flag is cleared once the run returns.
    EXPECT_FALSE(CalculationRunning());
}

// The commands of other windows ask the calculation before they open a
// panel: refused with the reason while a run is under way, free otherwise.
TEST_F(Failures, OtherCommandsAreRefusedOnlyWhileACalculationRuns)
{
    // Registers the links, so refuseWhileRunning is the real calculation check.
    RegisterCalculationLinks(AppLinks());
    ScriptedResponder r({Reply::button(Answer::Ok), Reply::button(Answer::Yes)});
    // Before any run nothing is refused, and no message is shown.
    EXPECT_FALSE(CallLink(AppLinks().calculation.refuseWhileRunning));
    bool refusedDuringRun = false;
    // Called from inside the run; it shows the exclamation notice, answered by the first Ok, and
    // returns true.
    QTimer::singleShot(0, [&] { refusedDuringRun = CallLink(AppLinks().calculation.refuseWhileRunning); });
    RunCalculation(Request(1));
    EXPECT_TRUE(refusedDuringRun);
    EXPECT_FALSE(CallLink(AppLinks().calculation.refuseWhileRunning));
    ASSERT_EQ(r.shown().size(), 2u);
    EXPECT_EQ(r.shown()[0].text, "計算中です。計算が終わってから、もう一度実行してください");
    EXPECT_EQ(r.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(box.resultFile, "C:\\Velatra\\Data\\Source\\fix.out");  // the run went on
}

// The result text copy is the starting window's, whatever window the user
// makes active while the run is under way.
TEST_F(Failures, TheResultCopyGoesToTheWindowThatStartedTheRun)
{
    ScriptedResponder r({Reply::button(Answer::Yes)});
    // Switches the active window during the run; the copy must still land in tmp.out$1, and no
    // tmp.out$2 may appear.
    QTimer::singleShot(0, [] { MainForm->ActiveID = 2; });
    RunCalculation(Request(1));
    EXPECT_EQ(MainForm->ActiveID, 2);  // the change came while the run read its data
    EXPECT_EQ(box.read("tmp.out$1"), box.read("Data/Source/fix.out"));
    EXPECT_FALSE(box.exists("tmp.out$2"));
}

namespace {

// The least windows the guard must know: a map window and the main window.
class FakeMapWindow : public QWidget, public MapWindow {
public:
    QWidget* widget() override { return this; }
    QImage PictureImage() const override { return {}; }
    void Form_Load() override {}
    void Form_Unload() override {}
    // Always agrees to close, so only the running calculation can refuse it.
    bool OfferToSave(const QString&) override { return true; }
};

// A main window carrying AppState, so that MainForm points at a real widget whose close the guard
// can refuse.
class FakeMainWindow : public QWidget, public AppState {};

}  // namespace

TEST_F(Failures, NoMapWindowAndNotTheProgramCloseWhileACalculationRuns)
{
    FakeMapWindow map;
    FakeMainWindow main;
    // Copies the sandbox state into the fake so the run sees the same settings; MainForm is
    // restored at the end of the test.
    static_cast<AppState&>(main) = box.state();
    MainForm = &main;
    map.show();
    main.show();
    ScriptedResponder r({Reply::button(Answer::Ok), Reply::button(Answer::Ok), Reply::button(Answer::Yes)});
    bool mapClosed = true;
    bool mainClosed = true;
    // Both close attempts happen during the run; close() returns false when the close is refused.
    QTimer::singleShot(0, [&] {
        mapClosed = map.close();
        mainClosed = main.close();
    });
    RunCalculation(Request(1));
    EXPECT_FALSE(mapClosed);
    EXPECT_FALSE(mainClosed);
    EXPECT_TRUE(map.isVisible());
    EXPECT_TRUE(main.isVisible());
    // One refusal notice per window, each answered Ok, then the duplicate question answered Yes.
    ASSERT_EQ(r.shown().size(), 3u);
    EXPECT_EQ(r.shown()[0].text, "計算中のため閉じることができません\r\n計算が終わってから閉じてください");
    EXPECT_EQ(r.shown()[1].text, r.shown()[0].text);
    EXPECT_EQ(box.resultFile, "C:\\Velatra\\Data\\Source\\fix.out");
    // Afterwards they close as usual.
    EXPECT_TRUE(map.close());
    EXPECT_TRUE(main.close());
    MainForm = &box.state();
}

TEST_F(Failures, ReplicationsAreClampedToNineThousandNineHundredAndNinetyNine)
{
    // Counts out of range, whether 0, negative or 10000, become 9999, while 1 and 9999 pass
    // unchanged.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "9999"}, {10000, "9999"}, {-5, "9999"}, {1, "1"}, {9999, "9999"}};
    for (const auto& [nloop, written] : cases) {
        ScriptedResponder r({Reply::button(Answer::Yes)});
        CalcRequest request = Request(1);
        request.nloop = nloop;
        RunCalculation(request);
        // The replication count is the third blank-separated value of Meridex.RND.
        const QStringList values = QString::fromLatin1(box.read("Meridex.RND")).split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(values.size(), 3);
        EXPECT_EQ(values[2], QLatin1String(written)) << nloop;
    }
}
