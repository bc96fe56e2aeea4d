#include "WorkingFiles.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(WorkingFiles, LegendCacheStaysInTheDataRoot)
{
    const struct {
        const char* name;
        const char* cache;
    } cases[] = {
        {"x_SMR.rng", "C:\\Velatra\\1x_SMR.rngtmp"},
        {"C:\\a\\x_SMR.rng", "C:\\Velatra\\1x_SMR.rngtmp"},
        {"../../etc/x_SMR.rng", "C:\\Velatra\\1x_SMR.rngtmp"},
        {"..\\..\\x.rng", "C:\\Velatra\\1x.rngtmp"},
        {"a/..", "C:\\Velatra\\1..tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(LegendCachePath("C:\\Velatra", 1, c.name), c.cache) << c.name;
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
