// Runs the engines' worker pool with a chosen number of workers until the end
// of the scope, then returns it to the default, for tests that compare
// results across worker counts.
//
//   { Workers two(2); ... parallelFor(...) ... }
#pragma once

#include "common/parallel_for.h"

namespace velatra::engines::testing {

class Workers {
public:
    explicit Workers(unsigned count) { setWorkerCount(count); }
    ~Workers() { setWorkerCount(0); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
};

}  // namespace velatra::engines::testing
