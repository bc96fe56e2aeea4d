/*
 * Tests whether a window holds its own calculation result: the file the drawing names must be the
 * one whose stamp was stored and must still hold the stamped bytes. Each case rebuilds the folders
 * and the result file and stores StampOf for window 1 in ownResults. It then applies one change
 * and asks HoldsOwnResult. A second test checks how DrawnResultFile takes the file from the
 * DrawData line of control text.
 */
#include "AppState.h"
#include "OwnResult.h"
#include "platform/fs.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace velatra {
namespace {

namespace fs = velatra::platform::fs;
namespace text = velatra::platform::text;

const QString kResult = "C:\\Velatra\\Data\\Source\\a.SMR";

void put(const QString& path, const QStringList& lines)
{
    ASSERT_EQ(text::writeLines(path, lines), text::Status::Ok);
}

// A window's own result is the file its calculation wrote, named as the
// drawing names it, holding exactly what the calculation wrote.
TEST(OwnResult, OnlyTheFileTheCalculationWroteAsItWroteItIsTheWindowsOwn)
{
    const struct {
        const char* what;
        std::function<void()> after;  // after the calculation of window 1
        QString drawn;                // the result file the drawing would read
        bool own;
    } cases[] = {
        {"untouched", [] {}, kResult, true},
        {"named in other letter case", [] {}, "c:\\velatra\\data\\source\\A.smr", true},
        {"written again with the same bytes",
         [] {
             // The same lines as at setup, so the bytes, and with them the stamp, still match.
             put(kResult, {" /*", " */", "  1  13101  5  2.5  200.0"});
         },
         kResult, true},
        {"rewritten by another calculation",
         [] {
             put(kResult, {" /*", " */", "  1  13101  7  2.5  280.0"});
         },
         kResult, false},
        {"one line end less",
         [] {
             put(kResult, {" /*", " */"});
         },
         kResult, false},
        {"deleted", [] { fs::DeleteFile(kResult); }, kResult, false},
        {"another file with the same bytes",
         [] {
             // Identical bytes under another name do not count: the file's name matters as well as
             // its content.
             put("C:\\Velatra\\Data\\Source\\b.SMR", {" /*", " */", "  1  13101  5  2.5  200.0"});
         },
         "C:\\Velatra\\Data\\Source\\b.SMR", false},
        {"no result file named", [] {}, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(fs::toHost("C:\\Velatra"));
        for (const char* folder : {"C:\\Velatra", "C:\\Velatra\\Data", "C:\\Velatra\\Data\\Source"})
            ASSERT_TRUE(fs::MkDir(folder));
        put(kResult, {" /*", " */", "  1  13101  5  2.5  200.0"});
        AppState state;
        // Only window 1 gets an entry in ownResults; window 2 has none.
        state.ownResults[1] = StampOf(kResult);
        c.after();
        EXPECT_EQ(HoldsOwnResult(state, 1, c.drawn), c.own);
        EXPECT_FALSE(HoldsOwnResult(state, 2, c.drawn));  // a window that calculated nothing
    }
}

TEST(OwnResult, TheDrawingReadsTheResultFileOfItsDrawDataLine)
{
    const QString out = "C:\\Velatra\\Data\\Source\\";
    // A bare name in DrawData is placed in the given folder and a full path is kept. Only the text
    // before the first comma names the file, and text with no DrawData line gives an empty name.
    EXPECT_EQ(DrawnResultFile("CalcData<1,a.dat,x.SMR>\r\nDrawData<b.SMR,2,0,5,0,2>\r\n", out), out + "b.SMR");
    EXPECT_EQ(DrawnResultFile("DrawData<C:\\r\\b.SMR,2,0,5,0,2>", out), "C:\\r\\b.SMR");
    EXPECT_EQ(DrawnResultFile("CalcData<1,a.dat,x.SMR>", out), QString());
}

}  // namespace
}  // namespace velatra
