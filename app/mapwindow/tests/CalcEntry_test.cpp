/*
 * Tests the calculation entry as it runs on one window's fields. The fixture replaces the
 * calculation, result-file and result-display links with recorders, writes a count file and a
 * working control file, and runs Calc with scripted message-box answers. The cases check four
 * things: the request built from the CalcData line, the area level read from the count file,
 * refusals and missing-file reports, and the shared state the entry leaves behind. That state is
 * the calculated windows, the panel requests, the new-window flag and the caption handed to the
 * drawing.
 */
#include "AnalysisMethods.h"
#include "CalcEntry.h"
#include "MapWindowFixture.h"
#include "platform/scripted_responder.h"

#include <QFile>

#include <optional>
#include <set>
#include <string>

namespace velatra {
namespace {

using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Answer;
using velatra::platform::ui::Buttons;
using velatra::platform::ui::Icon;

// In these tests, count and result names without a folder resolve to kSource, and the temporary,
// geo and merger defaults resolve to kRoot.
const QString kRoot = u("C:\\Velatra\\");
const QString kSource = u("C:\\Velatra\\Data\\Source\\");

// The entry run on the fields of a window of its own (window ActiveID = 1).
class CalcEntryTest : public MapWindowTest {
protected:
    // The stub calculation records the request and puts completedMsg into the main form's
    // ActiveCalcMsg. A message ending in " done" gives a normal result here, and the failed-run
    // summary gives an abnormal one.
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // Window 1 is the active window, so the entry reads tmp.vlt$1 and the caption begins with
        // "1:".
        state.ActiveID = 1;
        state.flgNewWindow = true;
        AppLinks().calculation.run = [this](const CalcRequest& r) {
            request = r;
            MainForm->ActiveCalcMsg = completedMsg;
        };
        AppLinks().resultText.resultFile = [this] { return resultFile; };
        AppLinks().resultText.showResult = [this](int32_t n) { shownResult = n; };
    }

    // The entry writes back into calcMode, mergerTmp, fileMaster and holder, so the tests read
    // them after run. The callback is the only way a completed calculation's caption comes out.
    QString run()
    {
        QString result;
        Calc({dataPath, fileMaster, holder, calcMode, mergerTmp, [this](const QString& c) { resultCaption = c; }},
             result);
        return result;
    }

    // The CalcData fields are: method, count file, result file, then three numbers that become
    // dType, init_val and nloop in the request. rest adds further control lines after it.
    void analysis(const QString& calcData, const QString& countFile, const QString& rest = QString())
    {
        write(kSource + u("a.dat"), countFile);
        write(kRoot + u("tmp.vlt$1"), u("CalcData<") + calcData + u(">\r\n") + rest);
    }

    const QString dataPath = u("C:\\Velatra");
    QString fileMaster = u("mine.vlt");
    QString holder;
    int16_t calcMode = 0;
    QString mergerTmp;
    QString resultCaption;  // handed over for the drawing of a completed calculation's result
    std::optional<CalcRequest> request;
    QString completedMsg = u(" done");
    QString resultFile;
    int32_t shownResult = 0;  // the window whose result the result text window was asked to show
};

// Level 1 comes from two-digit codes, 2 from four digits and 3 from five. Any other digit count
// gives 0, and so do an empty first line and a file with no data line. The header and the quoted
// note line are passed over before the first code is read.
TEST_F(CalcEntryTest, TheAreaLevelComesFromTheFirstDataLine)
{
    struct Case {
        const char* what;
        const char* countFile;
        int16_t level;
    };
    const Case cases[] = {
        {"comment lines, then a five-digit code", "code,obs,exp\r\n' note\r\n 13101 5\r\n13101,5,4.5\r\n", 3},
        {"a leading empty line", "\r\n13101,5,4.5\r\n", 0},
        {"two-digit codes", "13,5,4.5\r\n", 1},
        {"four-digit codes", "1301 5 4.5\r\n", 2},
        {"a tab after the code", "13101\t5\t4.5\r\n", 3},
        {"three-digit codes", "131,5,4.5\r\n", 0},
        {"no data line at all", "header\r\n", 0},
        {"an empty file", "", 0},
    };
    for (const Case& c : cases) {
        write(kSource + u("level.dat"), QString::fromUtf8(c.countFile));
        EXPECT_EQ(AreaLevelOfCountFile(kSource + u("level.dat")), std::optional<int16_t>(c.level)) << c.what;
    }
    // A missing count file gives nullopt and a message naming the file and procedure Calc.
    QString message;
    EXPECT_EQ(AreaLevelOfCountFile(kSource + u("none.dat"), &message), std::nullopt);
    EXPECT_EQ(message, u("ファイル：C:\\Velatra\\Data\\Source\\none.datがありません\r\nerror:Calc\r\n"));
}

// After Yes, the request takes GeoFile and MergerFile names joined to the geo and merger folders,
// and takes the temporary and dump files from the data root. fileMaster is rewritten into the
// source folder, and a drawing is requested.
TEST_F(CalcEntryTest, MunicipalDataAsksWithTheSummaryAndRunsTheCalculation)
{
    analysis(u("4,a.dat,a.out,1,12345,999"), u("code,obs,exp\r\n13101,5,4.5\r\n"),
             u("GeoFile<.\\my.geo>\r\nMergerFile<1,m.dat>\r\n"));
    state.ObjKen = u("13,14");
    state.FldGeo = u("C:\\Geo\\");
    state.FldMgr = u("C:\\Mgr\\");
    resultFile = kSource + u("a.out");
    state.calculatedWindows = {2};  // another window's map
    ScriptedResponder responder({Reply::button(Answer::Yes)});

    EXPECT_EQ(run(), u("正常"));

    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, u("Brannockの集積性\r\n市区町村\r\n地域:13,14\r\n\r\n計算しますか？"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Question);
    EXPECT_EQ(responder.shown()[0].buttons, Buttons::YesNo);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fDAT, kSource + u("a.dat"));
    EXPECT_EQ(request->fOUT, kSource + u("a.out"));
    EXPECT_EQ(request->fGEO, u("C:\\Geo\\.\\my.geo"));  // only a colon keeps the folder off
    EXPECT_EQ(request->fGEOtmp, u("C:\\Velatra\\geo.dattmp"));
    EXPECT_EQ(request->fMER, u("C:\\Mgr\\m.dat"));
    EXPECT_EQ(request->fMERtmp, u("C:\\Velatra\\merger.dattmp"));
    EXPECT_EQ(request->fDMP, u("C:\\Velatra\\meridexk.dmp"));
    EXPECT_EQ(request->cSEL, 4);
    EXPECT_EQ(request->AreaMode, 3);
    EXPECT_EQ(request->dType, 1);
    EXPECT_EQ(request->init_val, 12345);
    EXPECT_EQ(request->nloop, 999);
    EXPECT_EQ(request->CalcCaption, u("Brannockの集積性\r\n市区町村\r\n地域:13,14\r\n"));
    // CalcMode takes the method number, 4 here, and mergerTmp takes the request's merger temporary
    // file.
    EXPECT_EQ(calcMode, 4);
    EXPECT_EQ(mergerTmp, u("C:\\Velatra\\merger.dattmp"));
    EXPECT_EQ(fileMaster, kSource + u("mine.vlt"));
    // The caption is "<ID>:<fileMaster name>(<count name>)" plus the calculation's message: 1,
    // mine.vlt, a.dat and " done".
    EXPECT_EQ(resultCaption, u("1:mine.vlt(a.dat) done"));
    EXPECT_EQ(shownResult, 1);
    EXPECT_TRUE(AppLinks().controlPanel.requests.flgDraw);
    EXPECT_FALSE(AppLinks().controlPanel.requests.flgReCalc);
    EXPECT_FALSE(state.flgReCalcGo);
    // Window 1 now shows the map of its analysis; window 2 keeps its own.
    EXPECT_EQ(state.calculatedWindows, (std::set<int32_t>{1, 2}));
    EXPECT_FALSE(state.flgNewWindow);
    EXPECT_EQ(holder, read(kRoot + u("tmp.vlt$1")));
}

TEST_F(CalcEntryTest, WithoutGeoAndMergerLinesTheDataRootsFilesServe)
{
    analysis(u("1,.\\a.dat,C:\\out\\a.out,2,1,1"), u("13101,5,4.5\r\n"));
    write(kRoot + u("a.dat"), u("13101,5,4.5\r\n"));  // the current folder is the data root
    state.ObjKen = u("13");
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    run();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fDAT, u(".\\a.dat"));  // a leading "." keeps the data folder off
    EXPECT_EQ(request->fOUT, u("C:\\out\\a.out"));
    EXPECT_EQ(request->fGEO, u("C:\\Velatra\\geo.dat"));
    EXPECT_EQ(request->fMER, u("C:\\Velatra\\merger.dat"));
}

// The request names the analysis's own control and legend files, made
// absolute as the saving makes them, so that the calculation refuses a
// result file that would overwrite either.
TEST_F(CalcEntryTest, TheRequestNamesTheControlAndLegendFiles)
{
    state.FldRng = u("C:\\Velatra\\Legends\\");
    state.ObjKen = u("13");
    const struct {
        const char* fileMaster;
        const char* rest;  // of the control text
        const char* control;
        const char* legend;
    } cases[] = {
        {"mine.vlt", "RangeFile<mine_SMR.rng>\r\n", "C:\\Velatra\\Data\\Source\\mine.vlt",
         "C:\\Velatra\\Legends\\mine_SMR.rng"},
        {"C:\\Elsewhere\\mine.vlt", "RangeFile<C:\\Shared\\all.rng>\r\n", "C:\\Elsewhere\\mine.vlt",
         "C:\\Shared\\all.rng"},
        {"mine.vlt", "", "C:\\Velatra\\Data\\Source\\mine.vlt", ""},
    };
    // request is cleared for each case, so a run that builds no request fails ASSERT_TRUE instead
    // of reading the previous case's request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileMaster + std::string(" ") + c.rest);
        analysis(u("1,a.dat,a.out,1,1,1"), u("13101,5,4.5\r\n"), u(c.rest));
        fileMaster = u(c.fileMaster);
        request.reset();
        ScriptedResponder responder({Reply::button(Answer::Yes)});
        run();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->fVLT, u(c.control));
        EXPECT_EQ(request->fRNG, u(c.legend));
    }
}

// The request is sent, but a message that does not report completion makes the result abnormal.
// That run gets no result text window, no caption and no draw request.
TEST_F(CalcEntryTest, AFailedCalculationGivesAbnormalAndNoTextWindow)
{
    analysis(u("1,a.dat,a.out,1,1,1"), u("13101,5,4.5\r\n"));
    state.ObjKen = u("13");
    completedMsg = u(" 13 市区町村");  // the failed run's summary
    state.calculatedWindows = {1, 2};  // the earlier map was its analysis's
    ScriptedResponder responder({Reply::button(Answer::Yes)});

    EXPECT_EQ(run(), u("異常"));
    EXPECT_TRUE(request);
    EXPECT_EQ(shownResult, 0);
    // The map shown is the earlier calculation's: no caption for it.
    EXPECT_TRUE(resultCaption.isEmpty());
    EXPECT_FALSE(AppLinks().controlPanel.requests.flgDraw);
    EXPECT_FALSE(state.flgNewWindow);
    // The analysis was not calculated: window 1's next OK counts it as changed
    // (window 2's map stays its own); Open's request to the panel is not made.
    EXPECT_EQ(state.calculatedWindows, std::set<int32_t>{2});
    EXPECT_FALSE(state.flgReCalcGo);
}

// Every case starts from the flags a refusal must keep: new window, recalculation request, and
// window 1 calculated. Every case answers No. A whole-country run ("00") is refused for five-digit
// codes and for the level-0 empty first line. Methods 3 and 4 are refused for four-digit codes.
TEST_F(CalcEntryTest, RefusalsAndTheirMessages)
{
    const QString wholeCountry = u("地域コードが市区町村または医療圏の場合、全国の計算はできません\r\n"
                                   "全国となっている対象地域を、県単位で再指定して下さい");
    const QString medical = u("地域コードが医療圏の場合、緯度経度データが未整備のため、集積性の計算はできません\r\n");
    struct Case {
        const char* what;
        const char* method;
        const char* countFile;
        const char* objKen;
        QString refusal;  // empty: the question follows
    };
    const Case cases[] = {
        {"whole country, municipal data", "1", "13101,5,4.5\r\n", "00", wholeCountry},
        {"whole country, a leading empty line", "1", "\r\n13,5,4.5\r\n", "00", wholeCountry},
        {"a leading empty line, some prefectures", "1", "\r\n13,5,4.5\r\n", "13", QString()},
        {"clustering on medical areas", "3", "1301,5,4.5\r\n", "13", medical},
        {"scan on medical areas", "4", "1301,5,4.5\r\n", "13", medical},
        {"SMR on medical areas", "1", "1301,5,4.5\r\n", "13", QString()},
        {"empirical Bayes on medical areas", "2", "1301,5,4.5\r\n", "13", QString()},
        {"prefecture data for some prefectures", "3", "13,5,4.5\r\n", "13,14", QString()},
    };
    for (const Case& c : cases) {
        analysis(QString::fromUtf8(c.method) + u(",a.dat,a.out,1,1,1"), QString::fromUtf8(c.countFile));
        state.ObjKen = QString::fromUtf8(c.objKen);
        state.flgNewWindow = true;
        AppLinks().controlPanel.requests.flgReCalc = true;
        state.calculatedWindows = {1, 3};
        request.reset();
        ScriptedResponder responder({Reply::button(Answer::No)});

        EXPECT_EQ(run(), u("異常")) << c.what;
        ASSERT_EQ(responder.shown().size(), 1u) << c.what;
        EXPECT_FALSE(request) << c.what;
        // Nothing was calculated: window 1's next OK counts its analysis as changed.
        EXPECT_EQ(state.calculatedWindows, std::set<int32_t>{3}) << c.what;
        EXPECT_FALSE(state.flgReCalcGo) << c.what;
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(responder.shown()[0].text.endsWith(u("計算しますか？"))) << c.what;
            EXPECT_FALSE(state.flgNewWindow) << c.what;
            EXPECT_FALSE(AppLinks().controlPanel.requests.flgReCalc) << c.what;
        } else {
            EXPECT_EQ(responder.shown()[0].text, c.refusal) << c.what;
            EXPECT_EQ(responder.shown()[0].icon, Icon::Critical) << c.what;
            EXPECT_TRUE(state.flgNewWindow) << c.what;  // a refusal returns at once
        }
        EXPECT_TRUE(resultCaption.isEmpty()) << c.what;
    }
}

// The prefecture-level count file turns the targets 13,14 into "00" before the question, and gives
// AreaMode 1.
TEST_F(CalcEntryTest, PrefectureDataIsCalculatedForTheWholeCountry)
{
    analysis(u("1,a.dat,a.out,1,1,1"), u("13,5,4.5\r\n"));
    state.ObjKen = u("13,14");
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    run();
    EXPECT_EQ(state.ObjKen, u("00"));
    EXPECT_EQ(responder.shown()[0].text, u("ＳＭＲ\r\n都道府県\r\n地域:00\r\n\r\n計算しますか？"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->AreaMode, 1);
}

// Each missing file is reported with procedure Calc and the entry goes on. The holder's CalcData
// serves as the control text. With no count file the level stays unset, so the question has no
// level line.
TEST_F(CalcEntryTest, MissingFilesAreReportedAndTheEntryGoesOn)
{
    ScriptedResponder responder;
    // No working control file: the holder's text serves; its count file is missing too.
    holder = u("CalcData<1,none.dat,a.out,1,1,1>\r\n");
    state.ObjKen = u("13");
    EXPECT_EQ(run(), u("異常"));
    ASSERT_EQ(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[0].text, u("ファイル：C:\\Velatra\\tmp.vlt$1がありません\r\nerror:Calc\r\n"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(responder.shown()[1].text,
              u("ファイル：C:\\Velatra\\Data\\Source\\none.datがありません\r\nerror:Calc\r\n"));
    EXPECT_EQ(responder.shown()[2].text, u("ＳＭＲ\r\n地域:13\r\n\r\n計算しますか？"));  // level unset
    EXPECT_TRUE(resultCaption.isEmpty());
}

// The report names byte 7, because "13101 " takes six bytes before 0xFF. The Yes scripted after
// the Ok is never used, since no question is asked.
TEST_F(CalcEntryTest, AnUndecodableCountFileIsReportedOnceAndNothingRuns)
{
    write(kRoot + u("tmp.vlt$1"), u("CalcData<1,a.dat,a.out,1,1,1>\r\n"));
    QFile file(QString::fromStdString(platform::fs::toHost(kSource + u("a.dat")).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("13101 \xff 3\r\n");
    file.close();
    state.ObjKen = u("13");
    ScriptedResponder responder({Reply::button(Answer::Ok), Reply::button(Answer::Yes)});
    EXPECT_EQ(run(), u("異常"));
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(
        responder.shown()[0].text,
        u("ファイル：C:\\Velatra\\Data\\Source\\a.datの文字コードが正しくありません（7バイト目）\r\nerror:Calc\r\n"));
    EXPECT_FALSE(request);
}

// Without a CalcData line, a plain OK box names fileMaster in the source folder, and the entry
// returns before calcMode is set.
TEST_F(CalcEntryTest, WithoutCalcDataTheNamesAreMissing)
{
    write(kRoot + u("tmp.vlt$1"), u("DrawArea<13>\r\n"));
    state.ObjKen = u("13");
    calcMode = 2;
    ScriptedResponder responder;
    EXPECT_EQ(run(), u("異常"));
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, kSource + u("mine.vltがありません"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::None);
    EXPECT_EQ(responder.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(calcMode, 2);  // keeps its earlier value
    EXPECT_TRUE(resultCaption.isEmpty());
}

TEST_F(CalcEntryTest, MethodLabelsAndHandEditedNumbers)
{
    // Numbers outside the method range, such as 0 and 7, get an empty label.
    EXPECT_EQ(MethodLabel(0), QString());
    EXPECT_EQ(MethodLabel(2), u("ＯＳＴＲＥＬ"));
    EXPECT_EQ(MethodLabel(3), u("Wexleyの集積性"));
    EXPECT_EQ(MethodLabel(7), QString());

    // Numbers past their range saturate instead of failing; 2.5 rounds to 2.
    analysis(u("2.5,a.dat,a.out,99999,1e12,-1e12"), u("13101,5,4.5\r\n"));
    state.ObjKen = u("13");
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    run();
    ASSERT_TRUE(request);
    // The traced values are: 2.5 gives cSEL 2, 99999 gives dType 32767, and 1e12 and -1e12 give
    // the 32-bit limits for init_val and nloop.
    EXPECT_EQ(request->cSEL, 2);
    EXPECT_EQ(request->dType, 32767);
    EXPECT_EQ(request->init_val, 2147483647);
    EXPECT_EQ(request->nloop, -2147483647 - 1);
}

}  // namespace
}  // namespace velatra
