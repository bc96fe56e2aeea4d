#include "WorkingFiles.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(WorkingFiles, WorkingFileNames)
{
    EXPECT_EQ(WorkingControlPath("C:\\Velatra", 3), "C:\\Velatra\\tmp.vlt$3");
    EXPECT_EQ(UndoControlPath("C:\\Velatra", 12), "C:\\Velatra\\tmp.vlt$U12");
    EXPECT_EQ(WorkingLegendPath("C:\\Velatra", 1), "C:\\Velatra\\tmp.rng$1");
    EXPECT_EQ(UndoLegendPath("C:\\Velatra", 1), "C:\\Velatra\\tmp.rng$U1");
}

}  // namespace
}  // namespace velatra
