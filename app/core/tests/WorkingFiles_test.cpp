#include "WorkingFiles.h"
#include "platform/fs.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(WorkingFiles, LegendCacheStaysInTheDataRoot)
{
    const struct {
        const char* name;
        const char* fileName;  // the cache's name ends with it, then "tmp"
    } cases[] = {
        {"C:\\a\\x_SMR.rng", "x_SMR.rng"},
        {"../../etc/x_SMR.rng", "x_SMR.rng"},
        {"..\\..\\x.rng", "x.rng"},
        {"Z:\\a/..", ""},
    };
    for (const auto& c : cases) {
        const QString cache = LegendCachePath("C:\\Velatra", 1, c.name);
        EXPECT_EQ(velatra::platform::fs::fullPath(cache).section('\\', 0, -2), "C:\\Velatra") << c.name;
        EXPECT_TRUE(cache.section('\\', -1).startsWith("1_")) << c.name;
        EXPECT_TRUE(cache.endsWith(QString::fromUtf8(c.fileName) + "tmp")) << cache.toStdString();
    }
}

// One cache for each legend file: the folder counts, the letter case does not.
TEST(WorkingFiles, LegendCacheBelongsToOneLegendFile)
{
    const QString p1 = LegendCachePath("C:\\Velatra", 1, "Z:\\work\\P1\\count_SMR.rng");
    EXPECT_NE(p1, LegendCachePath("C:\\Velatra", 1, "Z:\\work\\P2\\count_SMR.rng"));
    EXPECT_NE(p1, LegendCachePath("C:\\Velatra", 2, "Z:\\work\\P1\\count_SMR.rng"));
    EXPECT_EQ(p1.section('\\', -1).mid(p1.section('\\', -1).size() - 16), "count_SMR.rngtmp");
    EXPECT_EQ(p1.toLower(), LegendCachePath("C:\\Velatra", 1, "z:\\WORK\\p1\\Count_SMR.rng").toLower());
    EXPECT_EQ(p1, LegendCachePath("C:\\Velatra", 1, "Z:\\work\\P1\\.\\count_SMR.rng"));
    // The start-up and exit clearing finds every cache of a legend file.
    EXPECT_TRUE(velatra::platform::fs::WildcardMatch("*.???tmp", p1.section('\\', -1)));
}

TEST(WorkingFiles, WorkingFileNames)
{
    EXPECT_EQ(WorkingControlPath("C:\\Velatra", 3), "C:\\Velatra\\tmp.vlt$3");
    EXPECT_EQ(UndoControlPath("C:\\Velatra", 12), "C:\\Velatra\\tmp.vlt$U12");
    EXPECT_EQ(WorkingLegendPath("C:\\Velatra", 1), "C:\\Velatra\\tmp.rng$1");
    EXPECT_EQ(UndoLegendPath("C:\\Velatra", 1), "C:\\Velatra\\tmp.rng$U1");
}

}  // namespace
}  // namespace velatra
