// Distances between the areas and the 21 distance scales λ.
//
// Usage:
//   SquareMatrix dist = distanceMatrix(regions);           // DIST, km
//   DistanceScales scales = distanceScales(largestDistance(dist));
//   scales.lambda[0] == 0.01f; scales.lambda[1..20] whole kilometres
#pragma once

#include <array>
#include <vector>

#include "common/engine_records.h"
#include "square_matrix.h"

namespace velatra::meridex {

inline constexpr int kScaleCount = 21;

struct DistanceScales {
    float third = 0.0f;  // DMAX / 3
    float step = 0.0f;   // STEP = (DMAX / 3) / 20
    std::array<float, kScaleCount> lambda{};
};

// DIST(i, j) for j >= i, mirrored to DIST(j, i).
SquareMatrix distanceMatrix(const std::vector<engines::RegionCoordinateRecord>& regions);

// DMAX: the largest distance over i and j >= i (a not-a-number distance is never taken).
float largestDistance(const SquareMatrix& dist);

// LAM(1) = 0.01; LAM(i + 1) = REAL(INT(STEP·REAL(i) + 1.0)) for i = 1 to 20.
DistanceScales distanceScales(float largest);

}  // namespace velatra::meridex
