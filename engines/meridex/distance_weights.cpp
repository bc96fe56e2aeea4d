/*
 * Turns a distance matrix into the weight matrix of one scale radius, one distanceWeight call per
 * pair.
 */
#include "distance_weights.h"

#include <cmath>

#include "common/parallel_for.h"

namespace velatra::meridex {

using engines::parallelFor;

float distanceWeight(float distance, float radius)
{
    const float ratio = distance / radius;
    const float square = ratio * ratio;
    const float argument = -4.0f * square;
    // Example: a distance equal to the radius gives exp(−4), about 0.0183; six times the radius
    // gives −144 and returns 0.
    if (argument < -110.0f) return 0.0f;
    return static_cast<float>(std::exp(static_cast<double>(argument)));
}

SquareMatrix distanceWeights(const SquareMatrix& dist, float radius)
{
    const std::size_t n = dist.n;
    // Leaving the matrix uncleared is sound only because the two passes below together write every
    // cell.
    SquareMatrix wgt(n, SquareMatrix::kUncleared);
    parallelFor(n, [&](std::size_t i) {
        for (std::size_t j = i; j < n; ++j) wgt(i, j) = distanceWeight(dist(i, j), radius);
    });
    // This runs after the first pass has completed, so every upper cell it reads is already final.
    parallelFor(n, [&](std::size_t j) {
        for (std::size_t i = 0; i < j; ++i) wgt(j, i) = wgt(i, j);
    });
    return wgt;
}

}  // namespace velatra::meridex
