// Distance between two areas in kilometres, shared by the engines that scan
// neighbourhoods: sqrt(((y1 - y2) * 110.9)^2 + ((x1 - x2) * 90.15)^2), with
// 110.9 km per degree of latitude and 90.15 km per degree of longitude, every
// operation in float.
//
// Usage:  float d = distanceKm(regions[i], regions[j]);
#pragma once

#include "common/engine_records.h"

namespace velatra::engines {

float distanceKm(const RegionCoordinateRecord& a, const RegionCoordinateRecord& b);

}  // namespace velatra::engines
