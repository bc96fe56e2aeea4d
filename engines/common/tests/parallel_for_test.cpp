/*
 * Tests parallelFor on a pool sized by the Workers helper. Every index runs exactly once for many
 * piece counts and pool sizes, including zero pieces, and a parallelFor nested inside a piece
 * completes its own pieces. The first exception from a piece reaches the caller, and the pool
 * still works afterwards. Calls reuse the same threads, and workerCount follows the calling
 * thread's CPU affinity mask.
 */
#include "common/parallel_for.h"
#include "scoped_workers.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

using namespace velatra::engines;

using velatra::engines::testing::Workers;

TEST(ParallelFor, EveryPieceRunsExactlyOnce)
{
    for (const unsigned workers : {1u, 2u, 3u, 8u}) {
        const Workers pool(workers);
        for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u, 100003u}) {
            // One atomic counter per index keeps concurrent increments from being lost, so any
            // count other than 1 means a piece was skipped or run twice.
            std::vector<std::atomic<int>> runs(count);
            parallelFor(count, [&](std::size_t i) { runs[i].fetch_add(1); });
            std::size_t wrong = 0;
            for (const auto& r : runs) wrong += r.load() == 1 ? 0 : 1;
            EXPECT_EQ(wrong, 0u) << count << " pieces, " << workers << " workers";
        }
    }
}

TEST(ParallelFor, AParallelForInsideAPieceRunsItsPiecesToo)
{
    const Workers pool(4);
    std::vector<std::atomic<int>> runs(40 * 30);
    // Each pair (i, j) maps to its own slot i * 30 + j, so the 1200 slots together show whether
    // every inner piece ran once.
    parallelFor(40, [&](std::size_t i) { parallelFor(30, [&](std::size_t j) { runs[i * 30 + j].fetch_add(1); }); });
    for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
}

TEST(ParallelFor, TheFirstFailureReachesTheCallerAndThePoolGoesOn)
{
    const Workers pool(4);
    EXPECT_THROW(parallelFor(1000,
                             [](std::size_t i) {
                                 // Ten pieces throw; the caller must see an exception, and only
                                 // one can reach it.
                                 if (i % 100 == 99) throw std::runtime_error("piece failed");
                             }),
                 std::runtime_error);
    std::atomic<std::size_t> sum{0};
    // The sum of 0 through 99 is 4950, which shows that a later call still runs every piece.
    parallelFor(100, [&](std::size_t i) { sum += i; });
    EXPECT_EQ(sum.load(), 4950u);
}

TEST(ParallelFor, CallsReuseTheSameThreads)
{
    const Workers pool(4);
    std::mutex mutex;
    std::set<pid_t> threads;
    for (int call = 0; call < 50; ++call) {
        parallelFor(64, [&](std::size_t) {
            const std::lock_guard<std::mutex> lock(mutex);
            threads.insert(::gettid());
        });
    }
    // Kernel thread ids are not reused soon: threads started per call would show as new ids.
    EXPECT_LE(threads.size(), 4u);
}

TEST(ParallelFor, DefaultWorkerCountFollowsTheAffinityMask)
{
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    if (CPU_COUNT(&original) < 2) GTEST_SKIP() << "one core only";
    // Pin this thread to the first two allowed cores, as `taskset -c a,b` would.
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    // Takes the first two cores that the original mask allows, in core order.
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &original)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    // pid 0 applies the mask to the calling thread, which workerCount then reads.
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const unsigned pinned = workerCount();
    // The mask is restored before any EXPECT, so a failed check does not leave the test thread
    // pinned.
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(pinned, 2u);
    EXPECT_EQ(workerCount(), static_cast<unsigned>(CPU_COUNT(&original)));
}
