// The default settings file read by the application's own settings code: every
// key takes effect with the intended value, and writing the options back
// without a change gives the file again line for line (so the shipped file is
// already in the form OK writes).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>

#include "SettingsFile.h"
#include "platform/fs.h"
#include "platform/text.h"

using namespace velatra;

namespace {

const std::filesystem::path kBinDir = VELATRA_BIN_DIR;

QStringList DefaultSettingsLines()
{
    const auto read = velatra::platform::text::readLines(velatra::platform::fs::fromHost(kBinDir / "vlt.ini"));
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.lines;
}

TEST(DefaultSettingsFile, EveryKeyTakesEffectAndWritingItBackGivesTheSameFile)
{
    const QStringList lines = DefaultSettingsLines();
    ASSERT_EQ(lines.size(), 11);
    OptionsControlValues controls;
    SettingsState state;
    const EditorLookupContext anyPlatform{0, [](const QString&) { return true; }};
    ASSERT_TRUE(ApplySettingsLines(lines, controls, state, anyPlatform));

    EXPECT_FLOAT_EQ(state.LevelW, 0.05f);
    EXPECT_FLOAT_EQ(state.LevelB, 0.05f);
    EXPECT_FLOAT_EQ(state.ChatLevel, 1.0f);
    EXPECT_FLOAT_EQ(state.DrawYohaku, 0.1f);
    EXPECT_FLOAT_EQ(state.DrawMulti, 1.1f);
    EXPECT_EQ(state.BColCanvasRed + state.BColCanvasGre + state.BColCanvasBlu, 3 * 255) << "white canvas";
    EXPECT_GT(state.BColLakeBlu, state.BColLakeRed) << "lakes drawn blue";
    EXPECT_EQ(state.EditorName, QStringLiteral("Z:\\usr\\bin\\gvim"));

    EXPECT_EQ(SettingsFileLines(controls), lines);
}

}  // namespace
