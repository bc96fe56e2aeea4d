// The whole calculation on a small hand-worked fixture, with the real
// engines: two prefectures, a header line, an empty line, a duplicate, a
// four-digit code, packed coordinates, one merger with its position given
// and one whose position is estimated (tests/data; expected files worked
// out by hand in tests/data/expected).
#include "CalcFixture.h"
#include "CalculationLinks.h"
#include "FrmCalc.h"
#include "Links.h"
#include "platform/numtext.h"
#include "platform/scripted_responder.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;
using ui::Icon;
namespace num = velatra::platform::num;

namespace {

using test::Fixture;

// Indexed by cSEL 1 to 4; entry 0 is empty so the method number indexes it directly.
const char* const kExtension[] = {"", "SMR", "EBR", "WXL", "BRK"};
// The report each engine writes; methods 1 and 2 share the same report name.
const char* const kReport[] = {"", "Ostrel.out", "Ostrel.out", "MeridexO.OUT", "Sorvin.out"};

CalcRequest FixtureRequest(int cSEL)
{
    CalcRequest r =
        test::FixtureRequest(cSEL, QStringLiteral("C:\\Velatra\\Data\\Source\\fix.") + QLatin1String(kExtension[cSEL]));
    r.dType = 1;
    return r;
}

class FixtureRun : public test::FixtureTest {
protected:
    QByteArray expected(const QString& name) { return Fixture("expected/" + name); }
};

struct MethodCase {
    int cSEL;
    bool mergers;
};

class EveryMethod : public FixtureRun, public ::testing::WithParamInterface<MethodCase> {};

}  // namespace

TEST_P(EveryMethod, WritesTheEngineInputsAndCopiesTheReport)
{
    const auto [cSEL, mergers] = GetParam();
    const bool cluster = cSEL >= 3;
    // Selects the expected Meridex.RND file: cSEL 3 gives mode 0, cSEL 4 gives mode 2, and 1 and 2
    // give mode 1.
    const int mode = cSEL == 3 ? 0 : cSEL == 4 ? 2 : 1;
    box.mergers = mergers;
    // The first reply answers the duplicate-code question for 02202. With mergers an Ok
    // acknowledges the estimated position. Cluster methods without mergers need an Ok for the
    // missing coordinates and a Yes to drop those areas.
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    if (mergers) {
        responder.push(Answer::Ok);  // the estimated position
    } else if (cluster) {
        responder.push(Answer::Ok);   // no coordinates for 01100, 02200
        responder.push(Answer::Yes);  // remove them
    }
    // Through the link the map window uses.
    RegisterCalculationLinks(AppLinks());
    QStringList hints;
    AppLinks().mainWindow.setHintLine = [&hints](const QString& text) { hints << text; };
    CallLink(AppLinks().calculation.run, FixtureRequest(cSEL));
    // The hint is set when the run starts and cleared when it ends.
    EXPECT_EQ(hints, (QStringList{"計算を行います", ""}));

    std::vector<QString> texts;
    for (const Shown& s : responder.shown()) texts.push_back(s.text);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              "市区町村コード：02202が複数あります\r\nC:\\Velatra\\Data\\Source\\fix.datを確認してください\r\n\r\n"
              "二番目以降を取り除き、計算を続行しますか？");
    if (mergers) {
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1], "合併先の緯度経度が未定義ですので、合併元の緯度経度から計算しました\r\n"
                            "02200 140.655030776515 40.7111111111111\r\n");
        // Merging folds the eight municipalities into four areas.
        EXPECT_EQ(MainForm->ActiveCalcMsg, " エリア:01-02 階層数:2(合併) 地域数:4");
        EXPECT_EQ(box.read("geo.dattmp"), expected("geo.dattmp.on"));
    } else if (cluster) {
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], "市区町村コード【01100,02200】の緯度経度が未定義です\r\nC:\\Velatra\\geo.dat"
                            "を確認してください");
        EXPECT_EQ(texts[2], "緯度経度が未定の地域01100,02200が含まれています\r\nこれを取り除き計算しますか？");
        // "8-2" reads as 8 areas less the 2 dropped for lacking coordinates.
        EXPECT_EQ(MainForm->ActiveCalcMsg, " エリア:01-02 階層数:2 地域数:8-2");
    } else {
        EXPECT_EQ(texts.size(), 1u);
        EXPECT_EQ(MainForm->ActiveCalcMsg, " エリア:01-02 階層数:2 地域数:8");
    }
    const QString set = mergers ? "on" : cluster ? "off-cluster" : "off";
    EXPECT_EQ(box.read("fix.dattmp"), expected("fix.dattmp"));
    EXPECT_EQ(box.read("Meridex.DAT"), expected("Meridex.DAT." + set));
    EXPECT_EQ(box.read("Meridex.GEO"), expected("Meridex.GEO." + set));
    EXPECT_EQ(box.read("Meridex.RND"), expected("Meridex.RND.mode" + QString::number(mode)));
    // The dump depends only on the merger setting, not on the method.
    EXPECT_EQ(box.read("meridexk.dmp"), expected(mergers ? "meridexk.dmp.on" : "meridexk.dmp.off"));

    const QString out = QStringLiteral("Data/Source/fix.") + QLatin1String(kExtension[cSEL]);
    // The result path is recorded, and the report is copied byte for byte to the result file and
    // to tmp.out$1.
    EXPECT_EQ(box.resultFile, FixtureRequest(cSEL).fOUT);
    const QByteArray report = box.read(QLatin1String(kReport[cSEL]));
    EXPECT_TRUE(report.startsWith(" /*")) << report.left(200).toStdString();
    EXPECT_EQ(box.read(out), report);
    EXPECT_EQ(box.read("tmp.out$1"), report);

    // Keys are codes as the report prints them, without the leading zero. For example, 1101 gives
    // 7 / 5.5 × 100 = 127.272….
    if (cSEL == 1) {
        // SMR = O / E x 100, with O and E summed over the levels by hand.
        const std::map<QString, std::pair<double, double>> counts = {
            {"1100", {8, 7}}, {"1101", {7, 5.5}}, {"1102", {1, 1.5}}, {"1103", {3, 2}},
            {"2200", {9, 9}}, {"2201", {7, 6}},   {"2202", {2, 3}},   {"2203", {5, 4}}};
        const QStringList lines = QString::fromLatin1(report).split("\r\n", Qt::SkipEmptyParts);
        const auto end = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.endsWith("*/"); });
        ASSERT_NE(end, lines.end());
        int areas = 0;
        for (auto it = end + 1; it != lines.end(); ++it) {
            const QStringList f = it->split(' ', Qt::SkipEmptyParts);
            ASSERT_GE(f.size(), 5);
            const auto [o, e] = counts.at(f[1]);
            // Field 1 is the code and field 4 the SMR of the report line.
            EXPECT_NEAR(num::Val(f[4]), o / e * 100, 0.0005) << it->toStdString();
            ++areas;
        }
        // With mergers, 4 areas are reported, matching the area count in ActiveCalcMsg.
        EXPECT_EQ(areas, mergers ? 4 : 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, EveryMethod,
                         ::testing::Values(MethodCase{1, false}, MethodCase{2, false}, MethodCase{3, false},
                                           MethodCase{4, false}, MethodCase{1, true}, MethodCase{2, true},
                                           MethodCase{3, true}, MethodCase{4, true}),
                         [](const auto& info) {
                             // Names the instances after the extension and the merger setting, for
                             // example "SMR_mergers".
                             return std::string(kExtension[info.param.cSEL]) +
                                    (info.param.mergers ? "_mergers" : "_plain");
                         });
