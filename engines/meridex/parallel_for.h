// Running independent pieces of work on all cores.
//
// Usage:
//   parallelFor(rows, [&](std::size_t row) { ... writes only its own slots ... });
//   setWorkerCount(2);   // benchmarks and tests; 0 returns to the default
//
// Pieces are handed out one at a time from a shared counter, so uneven pieces
// still keep every worker busy. Each piece must write only to memory that no
// other piece touches; the results are then the same whatever the number of
// workers. The default worker count is the number of cores this process may run on.
#pragma once

#include <cstddef>
#include <functional>

namespace velatra::meridex {

unsigned workerCount();
void setWorkerCount(unsigned count);

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

}  // namespace velatra::meridex
