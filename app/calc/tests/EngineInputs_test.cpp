#include "CalcSandbox.h"
#include "EngineInputs.h"

#include <gtest/gtest.h>

using namespace velatra;

TEST(EngineInputs, DatLineAsTheEnginesReadIt)
{
    EXPECT_EQ(MeridexDatLine("13101", 1, 5, 3.25), "13101 1  5  3.25 ");
    EXPECT_EQ(MeridexDatLine("01101", 2, 0.5, 0.1 + 0.2), "01101 2  .5  .3 ");
}
