// The settings file logic without any window: reading lines into the dialog's
// control values and the application state, and the lines written back.

#include <gtest/gtest.h>

#include "SettingsFile.h"

namespace velatra {

namespace {

// Holds the return flag together with the control values and state that ApplySettingsLines filled,
// so each test reads all three from one call.
struct Applied {
    bool ok;
    OptionsControlValues controls;
    SettingsState state;
};

// Controls and state start default-constructed, so any field that no line sets keeps its default
// value.
Applied Apply(const QStringList& lines, EditorLookupContext context = {})
{
    Applied result{true, {}, {}};
    result.ok = ApplySettingsLines(lines, result.controls, result.state, context);
    return result;
}

// Only the first '=' splits the line, so "a=b" survives whole. A line with no '=' yields the whole
// line trimmed, and an empty value yields an empty string.
TEST(GetIniValue, TakesTextAfterFirstEqualsTrimmed)
{
    EXPECT_EQ(GetIniValue(QStringLiteral("Chat_Level =  1 ")), QStringLiteral("1"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Editor = a=b ")), QStringLiteral("a=b"));
    EXPECT_EQ(GetIniValue(QStringLiteral("  no equals  ")), QStringLiteral("no equals"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Key =")), QString());
}

// One parameter row: the value text, whether the 0.01 option button should end up selected, and
// the level the state should get.
struct LevelCase {
    const char* line;
    bool first;
    float level;
};

// Lets gtest name a failing parameter by its value text.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.line;
}

class SignificanceLevel : public ::testing::TestWithParam<LevelCase> {};

// The same value feeds both keys: Wexley sets OptW1 and LevelW, Sorvin sets OptB1 and LevelB. The
// Sorvin line has no spaces around '=', which must not matter.
TEST_P(SignificanceLevel, OnlyExactlyPointZeroOneSelectsTheFirstButton)
{
    const LevelCase c = GetParam();
    const QString value = QString::fromLatin1(c.line);
    const Applied w = Apply({QStringLiteral("Wexley_significantLevel = ") + value});
    EXPECT_EQ(w.controls.OptW1, c.first) << c.line;
    EXPECT_FLOAT_EQ(w.state.LevelW, c.level) << c.line;
    const Applied b = Apply({QStringLiteral("Sorvin_significantLevel=") + value});
    EXPECT_EQ(b.controls.OptB1, c.first) << c.line;
    EXPECT_FLOAT_EQ(b.state.LevelB, c.level) << c.line;
}

// "0.010", ".01" and "1e-2" all read as 0.01 and select the first button, so the check is numeric,
// not textual. "0.0100001" is near 0.01 but not equal, so it gets 0.05, the same as "0.1", "0" and
// non-numbers.
INSTANTIATE_TEST_SUITE_P(Values, SignificanceLevel,
                         ::testing::Values(LevelCase{"0.010", true, 0.01f}, LevelCase{"0.01", true, 0.01f},
                                           LevelCase{".01", true, 0.01f}, LevelCase{"1e-2", true, 0.01f},
                                           LevelCase{"0.1", false, 0.05f}, LevelCase{"0", false, 0.05f},
                                           LevelCase{"abc", false, 0.05f}, LevelCase{"0.0100001", false, 0.05f}));

TEST(ChatLevel, OneMeansSimplifiedAnythingElseDetailed)
{
    // Both "1" and "1.0" mean simplified, with level 1. The values 0 and 2 and the text "x" all
    // give detailed, with level 2.
    const struct {
        const char* value;
        bool simplified;
        float level;
    } cases[] = {{"1.0", true, 1}, {"1", true, 1}, {"0", false, 2}, {"2", false, 2}, {"x", false, 2}};
    for (const auto& c : cases) {
        const Applied a = Apply({QStringLiteral("Chat_Level = ") + QString::fromLatin1(c.value)});
        EXPECT_EQ(a.controls.optChatL1, c.simplified) << c.value;
        EXPECT_EQ(a.state.ChatLevel, c.level) << c.value;
    }
}

TEST(MarginAndZoom, TextKeptAsWrittenNumberScaled)
{
    const Applied a = Apply({QStringLiteral("Frame_Blank = -20"), QStringLiteral("Map_Edit_Multi = 0")});
    ASSERT_TRUE(a.ok);
    // The margin text stays as written in the control, while the state gets it divided by 100: -20
    // becomes -0.2.
    EXPECT_EQ(a.controls.TxtYohaku, QStringLiteral("-20"));
    EXPECT_FLOAT_EQ(a.state.DrawYohaku, -0.2f);
    EXPECT_EQ(a.controls.txtMapBy, QStringLiteral("0"));
    // A zoom of "0" gives DrawMulti 1.0, and so does the text "abc" below.
    EXPECT_FLOAT_EQ(a.state.DrawMulti, 1.0f);

    // Beyond the arrows' range and text that is no number are taken unchanged.
    const Applied b = Apply({QStringLiteral("Frame_Blank = 150"), QStringLiteral("Map_Edit_Multi = abc")});
    EXPECT_EQ(b.controls.TxtYohaku, QStringLiteral("150"));
    // 150 becomes 1.5 by the same division, with no clamping to the arrows' range.
    EXPECT_FLOAT_EQ(b.state.DrawYohaku, 1.5f);
    EXPECT_EQ(b.controls.txtMapBy, QStringLiteral("abc"));
    EXPECT_FLOAT_EQ(b.state.DrawMulti, 1.0f);
}

TEST(Colours, MissingFieldsAreZeroAndHalvesRoundToEven)
{
    const Applied a =
        Apply({QStringLiteral("Lake_Color = 0,128"), QStringLiteral("Canvas_Color = 2.5, 3.5 ,254.5"),
               QStringLiteral("ObjectPrefBound_Color = 1,2,3"), QStringLiteral("AroundPrefBound_Color = 4,5,6"),
               QStringLiteral("ObjectAreaBound_Color = 7,8,9")});
    ASSERT_TRUE(a.ok);
    // "0,128" has no third field, so blue is 0 and PicLakeCol is 0 + 256 * 128.
    EXPECT_EQ(a.state.BColLakeRed, 0);
    EXPECT_EQ(a.state.BColLakeGre, 128);
    EXPECT_EQ(a.state.BColLakeBlu, 0);
    EXPECT_EQ(a.controls.PicLakeCol, 128 * 256);
    // Halves round to even: 2.5 gives 2, 3.5 gives 4 and 254.5 gives 254. Spaces around the commas
    // are ignored.
    EXPECT_EQ(a.state.BColCanvasRed, 2);
    EXPECT_EQ(a.state.BColCanvasGre, 4);
    EXPECT_EQ(a.state.BColCanvasBlu, 254);
    // The packed control value and the per-channel state fields are both filled from the same
    // line.
    EXPECT_EQ(a.controls.PicMKenBCol, ColourValue(1, 2, 3));
    EXPECT_EQ(a.state.BColSKenBlu, 6);
    EXPECT_EQ(a.controls.PicAreaBCol, ColourValue(7, 8, 9));
}

TEST(Colours, ComponentsBeyondAByteAreHeldAtItsEnds)
{
    // Packed unclamped, 300 would carry into green and be written back as 44,1,0.
    const Applied a = Apply({QStringLiteral("Canvas_Color = 300,-5,255")});
    ASSERT_TRUE(a.ok);
    // 300 is held at 255 and -5 at 0, and the line written back shows the held values.
    EXPECT_EQ(a.state.BColCanvasRed, 255);
    EXPECT_EQ(a.state.BColCanvasGre, 0);
    EXPECT_EQ(a.state.BColCanvasBlu, 255);
    EXPECT_EQ(a.controls.PicCanvasCol, ColourValue(255, 0, 255));
    EXPECT_TRUE(SettingsFileLines(a.controls).contains(QStringLiteral("Canvas_Color = 255,0,255")));
}

TEST(Colours, BeyondSixteenBitsStopsReadingAndKeepsWhatCameBefore)
{
    OptionsControlValues controls;
    SettingsState state;
    state.BColLakeRed = 9;
    state.ChatLevel = 2;
    // The middle line's 40000 needs more than 16 bits.
    const bool ok = ApplySettingsLines({QStringLiteral("Frame_Blank = 30"), QStringLiteral("Lake_Color = 1,40000,3"),
                                        QStringLiteral("Chat_Level = 1")},
                                       controls, state, {});
    // A false result means reading stopped at that line.
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(state.DrawYohaku, 0.3f);  // read before the bad line
    EXPECT_EQ(state.BColLakeRed, 9);          // the bad line applies nothing
    // The colour box keeps its default colour as well.
    EXPECT_EQ(controls.PicLakeCol, OptionsControlValues{}.PicLakeCol);
    EXPECT_EQ(state.ChatLevel, 2);  // after it: not read
}

// Values beyond float range, such as 1e41 and -4e40, stop reading in the same way. The preset
// margin and zoom survive, and the Chat_Level line after the bad one is never read, so ChatLevel
// keeps its default of 0.
TEST(MarginAndZoom, BeyondSinglePrecisionStopsReading)
{
    for (const char* line : {"Frame_Blank = 1e41", "Map_Edit_Multi = -4e40"}) {
        OptionsControlValues controls;
        SettingsState state;
        state.DrawYohaku = 0.1f;
        state.DrawMulti = 1.1f;
        EXPECT_FALSE(
            ApplySettingsLines({QString::fromLatin1(line), QStringLiteral("Chat_Level = 1")}, controls, state, {}))
            << line;
        EXPECT_FLOAT_EQ(state.DrawYohaku, 0.1f) << line;
        EXPECT_FLOAT_EQ(state.DrawMulti, 1.1f) << line;
        EXPECT_EQ(state.ChatLevel, 0.0f) << line;
    }
}

TEST(Reading, KeysMatchAnywhereCaseSensitiveLaterLinesWin)
{
    // A key matches anywhere in a line and only in exact case, so "chat_level" is ignored while "x
    // Chat_Level = 2" counts. Later matches overwrite earlier ones.
    const Applied a =
        Apply({QStringLiteral("Chat_Level = 1"), QStringLiteral("junk line"), QStringLiteral("chat_level = 1"),
               QStringLiteral("x Chat_Level = 2"), QStringLiteral("[Chat_Level] Frame_Blank = 1")});
    // The last line holds two keys: both act on its one value.
    EXPECT_EQ(a.state.ChatLevel, 1.0f);
    EXPECT_FLOAT_EQ(a.state.DrawYohaku, 0.01f);
    // The later "x Chat_Level = 2" replaces the earlier 1.
    const Applied b = Apply({QStringLiteral("Chat_Level = 1"), QStringLiteral("x Chat_Level = 2")});
    EXPECT_EQ(b.state.ChatLevel, 2.0f);
}

// A file without Editor or significance lines leaves the preset editor name, its control text and
// LevelW untouched.
TEST(Reading, KeyMissingLeavesControlsAndStateAsTheyWere)
{
    OptionsControlValues controls;
    controls.TxtEditorName = QStringLiteral("kept.exe");
    SettingsState state;
    state.EditorName = QStringLiteral("C:\\kept.exe");
    state.LevelW = 0.01f;
    ASSERT_TRUE(ApplySettingsLines({QStringLiteral("Chat_Level = 1")}, controls, state, {}));
    EXPECT_EQ(state.EditorName, QStringLiteral("C:\\kept.exe"));
    EXPECT_EQ(controls.TxtEditorName, QStringLiteral("kept.exe"));
    EXPECT_FLOAT_EQ(state.LevelW, 0.01f);
}

// When the program is absent, its file name moves to the Accessories folder of the family: id 2
// gives "Windows NT\Accessories" and id 1 gives "Accessories". A path ending in a backslash has no
// file name and becomes wordpad.exe. Family 0, an existing file and an empty value all stay as
// written.
TEST(EditorLookup, MissingProgramMovesToTheFamilysAccessoriesFolder)
{
    const auto nothingExists = [](const QString&) { return false; };
    const struct {
        const char* value;
        int platformId;
        bool exists;
        const char* expected;
    } cases[] = {
        {"notepad2.exe", 2, false, "C:\\Program Files\\Windows NT\\Accessories\\notepad2.exe"},
        {"D:\\tools\\ed.exe", 2, false, "C:\\Program Files\\Windows NT\\Accessories\\ed.exe"},
        {"D:\\tools\\ed.exe", 1, false, "C:\\Program Files\\Accessories\\ed.exe"},
        {"D:\\tools\\", 2, false, "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"},
        {"D:\\tools\\ed.exe", 0, false, "D:\\tools\\ed.exe"},  // neither family: as written
        {"Z:\\usr\\bin\\ed", 2, true, "Z:\\usr\\bin\\ed"},     // an existing path stays
        {"", 2, false, ""},
    };
    for (const auto& c : cases) {
        EditorLookupContext context;
        context.platformId = c.platformId;
        const bool exists = c.exists;
        context.fileExists = [exists](const QString&) { return exists; };
        EXPECT_EQ(LookUpEditor(QString::fromLatin1(c.value), context), QString::fromLatin1(c.expected))
            << c.value << " family " << c.platformId;
    }
    // Read through ApplySettingsLines, the looked-up path goes into both the control text and
    // state.EditorName.
    EditorLookupContext nt{2, nothingExists};
    const Applied a = Apply({QStringLiteral("Editor = ghost.exe")}, nt);
    EXPECT_EQ(a.controls.TxtEditorName, QStringLiteral("C:\\Program Files\\Windows NT\\Accessories\\ghost.exe"));
    EXPECT_EQ(a.state.EditorName, a.controls.TxtEditorName);
}

TEST(Writing, ElevenLinesInFixedOrderAndForm)
{
    OptionsControlValues controls;
    controls.OptW1 = true;
    controls.OptB1 = false;
    controls.optChatL1 = false;
    controls.TxtYohaku = QStringLiteral(" -20");
    controls.txtMapBy = QStringLiteral("abc");
    controls.PicMKenBCol = ColourValue(0, 128, 255);
    controls.PicSKenBCol = ColourValue(1, 2, 3);
    controls.PicAreaBCol = 0;
    controls.PicCanvasCol = ColourValue(255, 255, 255);
    controls.PicLakeCol = ColourValue(0, 128, 0);
    controls.TxtEditorName = QStringLiteral("  C:\\My Tools\\ed.exe  ");
    // OptW1 on writes 0.01, OptB1 off writes 0.05 and optChatL1 off writes 2. " -20" follows "= "
    // untrimmed, so two spaces appear. Colours are unpacked as r,g,b, so 0 writes 0,0,0, and the
    // editor name is trimmed.
    const QStringList expected = {
        QStringLiteral("Wexley_significantLevel = 0.01"),
        QStringLiteral("Sorvin_significantLevel = 0.05"),
        QStringLiteral("Chat_Level = 2"),
        QStringLiteral("Frame_Blank =  -20"),
        QStringLiteral("Map_Edit_Multi = abc"),
        QStringLiteral("ObjectPrefBound_Color = 0,128,255"),
        QStringLiteral("AroundPrefBound_Color = 1,2,3"),
        QStringLiteral("ObjectAreaBound_Color = 0,0,0"),
        QStringLiteral("Canvas_Color = 255,255,255"),
        QStringLiteral("Lake_Color = 0,128,0"),
        QStringLiteral("Editor = C:\\My Tools\\ed.exe"),
    };
    EXPECT_EQ(SettingsFileLines(controls), expected);
}

TEST(Writing, WrittenLinesReadBackToTheSameControls)
{
    const Applied first = Apply({QStringLiteral("Lake_Color=10 , 20 ,30"), QStringLiteral("Chat_Level = 1.0"),
                                 QStringLiteral("Wexley_significantLevel =0.010"), QStringLiteral("Frame_Blank = -20"),
                                 QStringLiteral("Editor = ed.exe")});
    const QStringList written = SettingsFileLines(first.controls);
    const Applied again = Apply(written);
    // Reading the written lines and writing again gives identical lines, so one write fixes the
    // form of the file.
    EXPECT_EQ(SettingsFileLines(again.controls), written);
    EXPECT_EQ(again.state.BColLakeBlu, 30);
    EXPECT_FLOAT_EQ(again.state.DrawYohaku, -0.2f);
    EXPECT_EQ(again.state.ChatLevel, 1.0f);
}

}  // namespace

}  // namespace velatra
