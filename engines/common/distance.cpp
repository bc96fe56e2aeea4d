/*
 * Computes the distance in kilometres between two areas by scaling their latitude and longitude
 * differences and combining them as a right triangle, all in float.
 */
#include "common/distance.h"

#include <cmath>

namespace velatra::engines {

float distanceKm(const RegionCoordinateRecord& a, const RegionCoordinateRecord& b)
{
    const float dy = (a.y - b.y) * 110.9f;
    const float dx = (a.x - b.x) * 90.15f;
    const float squares = dy * dy + dx * dx;
    return std::sqrt(squares);
}

}  // namespace velatra::engines
