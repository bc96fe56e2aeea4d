// The shipped sample analysis (NoName.vlt with the sample data, its target
// prefectures 25-30) run by the scan statistic finds the cluster planted
// around Amagasaki (28202).
#include "Common.h"
#include "FrmCalc.h"
#include "platform/numtext.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"
#include "tests/support/CalcSandbox.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;

namespace {

// Reads a file shipped under the source tree's installers folder; an unreadable file gives an
// empty array, which the test then writes as an empty file.
QByteArray Shipped(const char* relative)
{
    QFile f(QStringLiteral(VELATRA_SOURCE_DIR "/installers/") + QLatin1String(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SampleAnalysis, ScanStatisticFindsThePlantedCluster)
{
    test::CalcSandbox box;
    box.copyEngines();
    box.write("Data/Source/NoName.dat", Shipped("payload/Data/Source/NoName.dat"));
    box.write("Data/Source/NoName.vlt", Shipped("defaults/NoName.vlt"));
    box.write("geo.dat", Shipped("defaults/geo.dat"));
    box.write("Merger.dat", Shipped("defaults/Merger.dat"));

    // The analysis as the control file gives it, with the scan statistic.
    const text::TextResult vlt = text::readAll("C:\\Velatra\\Data\\Source\\NoName.vlt");
    ASSERT_TRUE(vlt.ok());
    // CalcData's comma fields give the data file (2), the initial value (5) and the replication
    // count (6).
    const QString calcData = GetTagValue(vlt.text, "CalcData");
    box.state().ObjKen = GetTagValue(vlt.text, "DrawArea");
    ASSERT_EQ(box.state().ObjKen, "25,26,27,28,29,30");
    CalcRequest r;
    r.fDAT = GetItemComma(calcData, 2);
    r.fOUT = "C:\\Velatra\\Data\\Source\\NoName.BRK";
    r.fGEO = GetTagValue(vlt.text, "GeoFile");
    r.fGEOtmp = "C:\\Velatra\\geo.dattmp";
    r.fMER = GetItemComma(GetTagValue(vlt.text, "MergerFile"), 2);
    r.fMERtmp = "C:\\Velatra\\merger.dattmp";
    r.fDMP = "C:\\Velatra\\meridexk.dmp";
    // cSEL 4 and AreaMode 3 select the scan statistic over municipality codes, matching the
    // five-digit code 28202.
    r.cSEL = 4;
    r.AreaMode = 3;
    r.init_val = static_cast<int32_t>(num::Val(GetItemComma(calcData, 5)));
    r.nloop = static_cast<int32_t>(num::Val(GetItemComma(calcData, 6)));

    ScriptedResponder responder;
    RunCalculation(r);
    // The run must finish without leaving any dialog unanswered.
    EXPECT_EQ(responder.unanswered(), 0);
    ASSERT_EQ(box.resultFile, r.fOUT);

    const text::LinesResult report = text::readLines(r.fOUT);
    ASSERT_TRUE(report.ok());
    QString regions;
    double pValue = 1;
    for (const QString& line : report.lines) {
        // Only the first "Regions included" line is kept, while each "P-value" line overwrites the
        // one before, so the last P-value in the report is the one tested.
        if (line.contains("Regions included") && regions.isEmpty()) regions = line.section(':', 1).trimmed();
        if (line.contains("P-value")) pValue = num::Val(line.section(':', 1));
    }
    EXPECT_TRUE(regions.startsWith("28202")) << regions.toStdString();
    EXPECT_LE(pValue, 0.05);
    // The six target prefectures 25 to 30 show as the range 25-30, over 245 regions.
    EXPECT_EQ(box.state().ActiveCalcMsg, " エリア:25-30 階層数:1 地域数:245");
}
