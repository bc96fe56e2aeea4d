// The null model of one level: its part of the covariance VCOV and its Monte
// Carlo replications.
//
// Usage, level by level:
//   addLevelCovariance(vcov, level.observedTotal, level.shares);
//   drawLevelReplications(table, engines::GuidedCasePlacement(level.shares), nk, nsim, generator,
//                         [&](std::int32_t s) { ... progress line for replication s ... });
//
// Replication s of a level takes the NK values that follow the (s − 1)·NK values
// of the replications before it, so its generator state is the level's start
// state advanced by (s − 1)·NK steps (jump-ahead); replications are drawn on
// all cores with exactly the values of the one sequential stream.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "common/guided_case_placement.h"
#include "common/random_generator.h"
#include "replication_table.h"
#include "square_matrix.h"

namespace velatra::meridex {

// VCOV(i, j) = VCOV(i, j) + SUMK·(δ(i, j)·p(i) − p(i)·p(j)).
void addLevelCovariance(SquareMatrix& vcov, float observedTotal, std::span<const float> shares);

// For s = 1 to nsim: progress(s) when s is a multiple of 100 (before drawing it),
// then NK cases placed by RANDOM and added to SIMCNT(s, ·). Leaves the generator
// where the sequential draws would have left it.
void drawLevelReplications(ReplicationTable& table, const engines::GuidedCasePlacement& placement, std::int32_t nk,
                           std::int32_t nsim, engines::RandomGenerator& generator,
                           const std::function<void(std::int32_t)>& progress);

// The count an area reaches when a float starting at 0 grows by 1 `cases` times:
// exact up to 2^24, where adding 1 no longer changes it.
float countAsReal(std::int64_t cases);

}  // namespace velatra::meridex
