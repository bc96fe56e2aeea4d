// The neighbour order of one centre: the areas sorted by their distance from
// it, with equal distances in the order the exchange procedure leaves them.
//
// Usage:
//   std::vector<float> d = ...;                     // DIST(k, m), m = 1..N
//   std::vector<std::int32_t> nb(N);                // filled with 0..N-1
//   orderNeighbours(d, nb, kmax);                   // nb[0..kmax) final
//
// or, for the first `count` positions only, from the distances alone:
//   std::vector<std::int32_t> first(kmax);
//   nearestNeighbours(d, first);                     // the same kmax areas, same order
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

// The first order.size() positions of the exchange procedure over areas
// 0..N-1 at the given distances. Let T be the order.size()-th smallest
// distance. Every area farther than T is farther than every area at most T,
// so in a pass it can only hand the running minimum on to the first nearer
// area and take that area's old place: the areas at most T keep, among
// themselves, exactly the order the procedure gives them alone. So the
// procedure runs on those few areas only. With a not-a-number distance (which
// never moves) the whole row is passed instead.
void nearestNeighbours(std::span<const float> distances, std::span<std::int32_t> order);

}  // namespace velatra::engines
