#include "common/engine_error.h"

#include <gtest/gtest.h>

#include <string>

using namespace velatra::engines;

TEST(EngineError, NormalEndIsStatusZero)
{
    EXPECT_EQ(runEngine([] {}), 0);
}

TEST(EngineError, FailureWritesTheMessageAndEndsNonZero)
{
    ::testing::internal::CaptureStderr();
    const int status = runEngine([] { throw EngineError("Meridex.RND が途中で終わっています"); });
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(console.find("Meridex.RND が途中で終わっています"), std::string::npos);
}
