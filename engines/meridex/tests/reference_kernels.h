// The hot kernels of the clustering test written the plain way, loop by loop
// as the algorithm states them, single-threaded. The fast kernels must give
// bit-identical results; the benchmark also times these.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "quadratic_form_moments.h"
#include "replication_table.h"
#include "square_matrix.h"

namespace velatra::meridex::reference {

// C(l, k) = Σ over j of A(l, j)·B(j, k), j = 1 to inner in order.
std::vector<float> product(std::size_t rows, std::size_t inner, std::size_t cols, std::span<const float> a,
                           std::span<const float> b);

// MAT with both products as triple loops and C1(j, l) read where it stands.
QuadraticFormMoments mat(const SquareMatrix& a, const SquareMatrix& b);

// WGT(i, j) = exp(−4·(DIST(i, j)/RAD)²) for every i and j.
SquareMatrix weights(const SquareMatrix& dist, float radius);

// The index C of one replication: shares, TV with j innermost, C = REAL(NCAS)·Σ.
float clusterIndex(const float* simcnt, std::int32_t ncas, const std::vector<float>& pexp, const SquareMatrix& wgt);

// One level's replications from the generator state `state`: for each of
// NSIM replications, c(i) = 0, NK draws each placed at the first i with
// r <= CUM(i), CUM(i) summed afresh from area 1, c(i) = c(i) + 1; then
// SIMCNT(s, i) = SIMCNT(s, i) + c(i). Returns the generator state after the level.
std::int32_t replications(ReplicationTable& table, const std::vector<float>& shares, std::int32_t nk, std::int32_t nsim,
                          std::int32_t state);

// VCOV(i, j) = VCOV(i, j) + SUMK·(δ(i, j)·p(i) − p(i)·p(j)).
void covariance(SquareMatrix& vcov, float sumk, const std::vector<float>& shares);

}  // namespace velatra::meridex::reference
