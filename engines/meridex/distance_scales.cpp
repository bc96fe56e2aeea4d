/*
 * Builds the symmetric matrix of kilometre distances between the areas, finds its largest entry
 * and turns that into the 21 distance scales. Each step feeds the next: the matrix goes to
 * largestDistance, and its result goes to distanceScales.
 */
#include "distance_scales.h"

#include "common/distance.h"
#include "common/number_text.h"
#include "common/parallel_for.h"

namespace velatra::meridex {

using engines::parallelFor;

SquareMatrix distanceMatrix(const std::vector<engines::RegionCoordinateRecord>& regions)
{
    const std::size_t n = regions.size();
    SquareMatrix dist(n);
    // Each task fills row i only from the diagonal rightward, so no two tasks write the same cell.
    parallelFor(n, [&](std::size_t i) {
        for (std::size_t j = i; j < n; ++j) dist(i, j) = engines::distanceKm(regions[i], regions[j]);
    });
    // The lower triangle is copied only after the parallel pass has finished, because it reads
    // cells that other tasks wrote.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) dist(j, i) = dist(i, j);
    return dist;
}

float largestDistance(const SquareMatrix& dist)
{
    // Starting at 0 means an empty matrix gives 0, and then every scale from the second on is 1.
    float largest = 0.0f;
    for (std::size_t i = 0; i < dist.n; ++i)
        for (std::size_t j = i; j < dist.n; ++j)
            if (dist(i, j) >= largest) largest = dist(i, j);
    return largest;
}

DistanceScales distanceScales(float largest)
{
    DistanceScales scales;
    scales.third = largest / 3.0f;
    scales.step = scales.third / 20.0f;
    scales.lambda[0] = 0.01f;
    for (int i = 1; i < kScaleCount; ++i) {
        const float position = scales.step * static_cast<float>(i);
        const float raised = position + 1.0f;
        // Example: largest 600 km gives third 200 and step 10; i = 1 gives 10 + 1 = 11, and i = 20
        // gives 201.
        scales.lambda[static_cast<std::size_t>(i)] = static_cast<float>(engines::truncateToInt(raised));
    }
    return scales;
}

}  // namespace velatra::meridex
