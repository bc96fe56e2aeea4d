// The neighbour order of one centre: the areas sorted by their distance from
// it, with equal distances in the order the exchange procedure leaves them.
//
// Usage:
//   std::vector<float> d = ...;                     // DIST(k, m), m = 1..N
//   std::vector<std::int32_t> nb(N);                // filled with 0..N-1
//   orderNeighbours(d, nb, kmax);                   // nb[0..kmax) final
//
// The exchange procedure: for m = 1..N, for n = m..N, exchange positions m
// and n when d(m) > d(n) (strictly). Outer pass m only touches positions m
// and later, so the first `passes` positions are final after `passes` outer
// passes; passing N gives the whole order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velatra::engines {

void orderNeighbours(std::span<float> distances, std::span<std::int32_t> order, std::size_t passes);

}  // namespace velatra::engines
