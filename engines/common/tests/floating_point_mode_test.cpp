// Subnormal floats taken as zero wherever the engines compute: on every worker
// of the parallel loop, on the thread that calls it and on an engine's main
// thread; the mode ends with the scope that set it.
#include "common/floating_point_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "common/engine_error.h"
#include "common/parallel_for.h"
#include "scoped_workers.h"

using namespace velatra::engines;

using velatra::engines::testing::Workers;

namespace {

// What this thread's arithmetic does: a product below the smallest normal
// float flushed to zero, and a subnormal operand read as zero (scaled up it
// would be a normal number).
bool subnormalsBecomeZero()
{
    volatile float tiny = 1e-20f;
    volatile float smallest = std::numeric_limits<float>::denorm_min();
    volatile float scale = 0x1p100f;
    const float product = tiny * tiny;
    const float scaled = smallest * scale;
    return product == 0.0f && scaled == 0.0f;
}

}  // namespace

TEST(FloatingPointMode, EveryWorkerAndTheCallingThreadTakeSubnormalsAsZero)
{
#if !defined(__x86_64__) && !defined(__aarch64__)
    GTEST_SKIP() << "no flush-to-zero control on this processor";
#endif
    ASSERT_FALSE(subnormalsBecomeZero()) << "the test thread starts in the processor's default mode";
    for (const unsigned workers : {1u, 4u}) {
        const Workers pool(workers);
        std::mutex mutex;
        std::set<pid_t> threads;
        std::set<pid_t> threadsWithoutMode;
        std::atomic<unsigned> started{0};
        // One piece per worker; each waits for the others, so every worker runs one.
        parallelFor(workers, [&](std::size_t) {
            const bool zero = subnormalsBecomeZero() && subnormalsTreatedAsZero();
            {
                const std::lock_guard<std::mutex> lock(mutex);
                threads.insert(::gettid());
                if (!zero) threadsWithoutMode.insert(::gettid());
            }
            ++started;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (started.load() < workers && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        });
        EXPECT_EQ(threads.size(), workers);
        EXPECT_TRUE(threads.count(::gettid()) == 1) << "the calling thread runs a piece";
        EXPECT_TRUE(threadsWithoutMode.empty()) << threadsWithoutMode.size() << " of " << workers << " threads";
        EXPECT_FALSE(subnormalsBecomeZero()) << "the calling thread's mode is back after the call";
    }
}

TEST(FloatingPointMode, AnEngineRunsInTheModeUntilItEnds)
{
#if !defined(__x86_64__) && !defined(__aarch64__)
    GTEST_SKIP() << "no flush-to-zero control on this processor";
#endif
    ASSERT_FALSE(subnormalsBecomeZero());
    bool beforeLoop = false;
    bool afterLoop = false;
    const int status = runEngine([&] {
        beforeLoop = subnormalsBecomeZero();
        parallelFor(8, [](std::size_t) {});
        afterLoop = subnormalsBecomeZero();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(beforeLoop);
    EXPECT_TRUE(afterLoop) << "a parallel loop inside the run keeps the run's mode";
    EXPECT_FALSE(subnormalsBecomeZero()) << "the mode ends with the run";

    bool inFailedRun = false;
    EXPECT_EQ(runEngine([&] {
                  inFailedRun = subnormalsBecomeZero();
                  throw EngineError("bad input");
              }),
              kEngineFailureStatus);
    EXPECT_TRUE(inFailedRun);
    EXPECT_FALSE(subnormalsBecomeZero()) << "the mode ends with a failed run too";
}
