// Weights of one distance scale: WGT(i, j) = exp(−4·(DIST(i, j)/RAD)²).
//
// Usage:  SquareMatrix wgt = distanceWeights(dist, scales.lambda[l]);
//
// The quotient, its square and the factor −4 are float operations; the
// exponential is taken in double and rounded once to float. An argument below
// −110 gives 0 without calling exp: exp(−110) is far below half the smallest
// float, so the rounded value is 0 either way. DIST is symmetric, so the
// weights are computed for j >= i and mirrored (the same floats).
#pragma once

#include "square_matrix.h"

namespace velatra::meridex {

float distanceWeight(float distance, float radius);
SquareMatrix distanceWeights(const SquareMatrix& dist, float radius);

}  // namespace velatra::meridex
