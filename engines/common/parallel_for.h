// The engines' one worker pool: runs independent pieces of work on the cores
// this process may use.
//
// Usage:
//   parallelFor(rows, [&](std::size_t row) { ... writes only its own slots ... });
//   setWorkerCount(3);   // tests and benchmarks; 0 returns to the default
//
// Contract: body(i) runs exactly once for every i in [0, count). Each piece
// must write only memory that no other piece touches; the results are then
// the same, bit for bit, whatever the number of workers. A call returns when
// every piece has run; the first exception a piece throws is rethrown to the
// caller (pieces not yet started are then skipped). A parallelFor inside a
// piece runs its pieces on the calling thread. Every piece runs with subnormal
// floats taken as zero (floating_point_mode.h), on the calling thread as well.
//
// How: the worker threads are started once, on first use, and wait for work;
// no call starts a thread. The default worker count is the number of cores in
// the process's affinity mask (sched_getaffinity), so `taskset -c 0,1` gives two
// workers; the calling thread is one of them. Pieces are claimed in runs from
// one shared counter that sits alone on its cache line: each claim takes a
// share of what is left (large runs first, single pieces at the end), so uneven
// pieces still keep every worker busy to the end, and neighbouring indices,
// whose results usually lie side by side in memory, stay on one thread.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace velatra::engines {

// The cores this process may run on (its affinity mask), at least 1.
unsigned coresAvailable();

// The workers a parallelFor uses: the chosen count, or coresAvailable().
unsigned workerCount();
void setWorkerCount(unsigned count);

namespace detail {

// Runs pieces [begin, end) of the work described by `context`.
using RunPieces = void (*)(void* context, std::size_t begin, std::size_t end);

void parallelRun(std::size_t count, RunPieces run, void* context);

}  // namespace detail

template <typename Body>
void parallelFor(std::size_t count, Body&& body)
{
    using Stored = std::remove_reference_t<Body>;
    detail::parallelRun(
        count,
        [](void* context, std::size_t begin, std::size_t end) {
            Stored& work = *static_cast<Stored*>(context);
            for (std::size_t i = begin; i < end; ++i) work(i);
        },
        const_cast<void*>(static_cast<const void*>(&body)));
}

}  // namespace velatra::engines
