#include "common/engine_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "common/parallel_for.h"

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

// Whatever ends the body early, also an exception that is not the engine's own
// error type and one thrown on a worker of the pool, ends the run with a
// message and a non-zero status, never with the status of a normal end.
TEST(EngineError, EveryExceptionEndsWithAMessageAndNonZero)
{
    struct Case {
        const char* what;
        std::function<void()> body;
        const char* message;
    };
    const Case cases[] = {
        {"engine error", [] { throw EngineError("sorvin.dat が途中で終わっています"); },
         "sorvin.dat が途中で終わっています"},
        {"standard library error", [] { throw std::out_of_range("vector::at"); }, "vector::at"},
        {"out of memory", [] { throw std::bad_alloc(); }, "メモリが足りません"},
        {"not derived from std::exception", [] { throw 42; }, "エラー"},
        {"thrown on a worker of the pool",
         [] {
             setWorkerCount(4);
             parallelFor(64, [](std::size_t i) {
                 if (i == 50) throw std::runtime_error("piece 50 failed");
             });
         },
         "piece 50 failed"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const int status = runEngine(c.body);
        const std::string console = ::testing::internal::GetCapturedStderr();
        setWorkerCount(0);
        EXPECT_NE(status, 0) << c.what;
        EXPECT_NE(console.find(c.message), std::string::npos) << c.what << ": " << console;
    }
}
