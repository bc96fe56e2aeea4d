#include "AppState.h"
#include "ConfirmedLegend.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace velatra {
namespace {

namespace fs = velatra::platform::fs;
namespace text = velatra::platform::text;

const QString kRoot = "C:\\Velatra";
const QString kSource = "C:\\Velatra\\Data\\Source\\";
const QString kSmr = kSource + "a_SMR.rng";
const QString kWxl = kSource + "a_WXL.rng";
const QString kWorking = WorkingLegendPath(kRoot, 1);

void put(const QString& path, const QStringList& lines)
{
    ASSERT_EQ(text::writeLines(path, lines), text::Status::Ok);
}

QString read(const QString& path)
{
    return text::readAll(path).text;
}

class ConfirmedLegendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(fs::toHost(kRoot));
        for (const char* folder : {"C:\\Velatra", "C:\\Velatra\\Data", "C:\\Velatra\\Data\\Source"})
            ASSERT_TRUE(fs::MkDir(folder));
        state.FldRng = kSource;
    }

    // An OK of window 1: the working legend and control file written, the
    // previous ones kept as undo copies.
    void ok(const QStringList& legend, const QString& legendFile)
    {
        if (fs::FileExists(kWorking)) fs::CopyFile(kWorking, UndoLegendPath(kRoot, 1));
        const QString control = WorkingControlPath(kRoot, 1);
        if (fs::FileExists(control)) fs::CopyFile(control, UndoControlPath(kRoot, 1));
        put(kWorking, legend);
        put(control, {"CalcData<1,a.dat,a.SMR>", "RangeFile<" + legendFile + ">"});
        ConfirmLegend(state, 1, legendFile, kWorking);
    }

    AppState state;
};

// The legend OK wrote stays confirmed for the file that OK confirmed it for,
// byte for byte, whatever the working legend holds afterwards; the working
// legend counts as the confirmed one only as long as it holds those bytes.
TEST_F(ConfirmedLegendTest, OnlyTheLegendOkWroteCountsForTheFileItNamed)
{
    const struct {
        const char* what;
        std::function<void()> after;  // after the OK of window 1
        QString named;                // the legend file the control file names then
        bool confirmed;               // the working legend is the confirmed one
        bool kept;                    // a legend is confirmed for the named file
    } cases[] = {
        {"untouched", [] {}, kSmr, true, true},
        {"named in other letter case", [] {}, "c:\\velatra\\data\\source\\A_smr.RNG", true, true},
        {"reloaded from another legend (a method selection)",
         [] {
             put(kWorking, {"Wexley", "1,w,0,1"});
         },
         kSmr, false, true},
        {"another legend file named", [] {}, kWxl, false, false},
        {"the working legend deleted", [] { fs::DeleteFile(kWorking); }, kSmr, false, true},
        {"no legend file named", [] {}, QString(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        state.confirmedLegends.clear();
        ok({"SMR", "1,a,0,100"}, kSmr);
        c.after();
        EXPECT_EQ(IsConfirmedLegend(state, 1, c.named, kWorking), c.confirmed);
        EXPECT_EQ(ConfirmedLegendFor(state, 1, c.named),
                  c.kept ? std::optional<QByteArray>("SMR\r\n1,a,0,100\r\n") : std::nullopt);
        EXPECT_FALSE(IsConfirmedLegend(state, 2, c.named, kWorking));  // a window that confirmed nothing
        EXPECT_FALSE(ConfirmedLegendFor(state, 2, c.named));
    }
}

// An undo brings back the legend and its confirmation together; the undone
// legend goes back into its own file's cache only when it was confirmed.
TEST_F(ConfirmedLegendTest, AnUndoKeepsTheLegendAndItsConfirmationTogether)
{
    const QString smrCache = LegendCachePath(kRoot, 1, kSmr);
    ok({"SMR", "1,a,0,100"}, kSmr);
    put(smrCache, {"SMR", "1,a,0,100"});

    // Another method selected: its legend reloaded, then confirmed for its own file.
    put(kWorking, {"Wexley", "1,w,0,1"});
    ok({"Wexley 2", "1,w,0,1"}, kWxl);
    ASSERT_TRUE(IsConfirmedLegend(state, 1, kWxl, kWorking));

    // The undo restores the method selection's reloaded legend, which was
    // never confirmed for the SMR legend file.
    EXPECT_TRUE(RestoreUndoCopies(&state, kRoot, 1).legend);
    EXPECT_EQ(read(kWorking), "Wexley\r\n1,w,0,1\r\n");
    EXPECT_FALSE(IsConfirmedLegend(state, 1, kSmr, kWorking));
    EXPECT_FALSE(IsConfirmedLegend(state, 1, kWxl, kWorking));
    EXPECT_EQ(ConfirmedLegendFor(state, 1, kSmr), QByteArray("SMR\r\n1,a,0,100\r\n"));
    EXPECT_FALSE(ConfirmedLegendFor(state, 1, kWxl));
    EXPECT_EQ(read(smrCache), "SMR\r\n1,a,0,100\r\n");  // the confirmed legend stays in the cache

    // Two OKs for the SMR file, then an undo: the first one's legend is back,
    // confirmed, and in the cache.
    ok({"SMR", "1,a,0,100"}, kSmr);
    ok({"SMR edited", "1,a,0,100"}, kSmr);
    fs::CopyFile(kWorking, smrCache);
    RestoreUndoCopies(&state, kRoot, 1);
    EXPECT_TRUE(IsConfirmedLegend(state, 1, kSmr, kWorking));
    EXPECT_EQ(read(smrCache), "SMR\r\n1,a,0,100\r\n");
}

TEST_F(ConfirmedLegendTest, AnOpenedOrResetAnalysisHasNoConfirmedLegendUntilItsUndo)
{
    ok({"SMR", "1,a,0,100"}, kSmr);
    ok({"SMR edited", "1,a,0,100"}, kSmr);
    ForgetConfirmedLegend(state, 1);
    EXPECT_FALSE(IsConfirmedLegend(state, 1, kSmr, kWorking));
    RestoreUndoCopies(&state, kRoot, 1);
    EXPECT_TRUE(IsConfirmedLegend(state, 1, kSmr, kWorking));
}

TEST(ConfirmedLegend, TheNamedLegendFileIsTheRangeFileLineMadeAbsolute)
{
    const QString rng = "C:\\Velatra\\Data\\Source\\";
    EXPECT_EQ(NamedLegendFile("CalcData<1,a.dat,x.SMR>\r\nRangeFile<b_SMR.rng>\r\n", rng), rng + "b_SMR.rng");
    EXPECT_EQ(NamedLegendFile("RangeFile<Z:\\p2\\b_SMR.rng>", rng), "Z:\\p2\\b_SMR.rng");
    EXPECT_EQ(NamedLegendFile("CalcData<1,a.dat,x.SMR>", rng), QString());
    EXPECT_EQ(NamedLegendFile("RangeFile<>", rng), QString());
}

}  // namespace
}  // namespace velatra
