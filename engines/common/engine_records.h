// The records of the engine files and their readers and writer.
//
// Usage:
//   FreeFormatReader rnd(openInputFile("Meridex.RND"), "Meridex.RND");
//   SimulationSettings settings = readSimulationSettings(rnd);
//   seedGenerator(generator, settings);          // RAN_INI(ISEED), NSKIP draws
//   FreeFormatReader geo(openInputFile("Meridex.GEO"), "Meridex.GEO");
//   auto regions = readRegionCoordinates(geo, 3400);                  // to the end
//   FreeFormatReader dat(openInputFile("Meridex.DAT"), "Meridex.DAT");
//   auto counts = readStratumCounts(dat, regions.size(), settings.nstrata, 61200);
//   auto table = readRegionCountsToEnd(reader, 3400);                  // ostrel.dat
//   auto table = readRegionCounts(reader, regions.size());             // sorvin.dat
//   writeRegionCountTable(outputFile, table);                          // MeridexK.OUT
// Capacities are checked on the record beyond them (EngineError); a read that
// needs more records than the file holds is an end-of-file EngineError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/free_format_reader.h"
#include "common/line_sink.h"
#include "common/random_generator.h"

namespace velatra::engines {

struct SimulationSettings {
    std::int32_t iseed = 0;    // ISEED
    std::int32_t nskip = 0;    // NSKIP
    std::int32_t nsim = 0;     // NSIM
    std::int32_t nstrata = 0;  // NSTRATA
    float alpha = 0.0f;        // ALPHA
    std::int32_t imode = 0;    // IMODE
};

struct RegionCoordinateRecord {
    std::int32_t code = 0;
    float x = 0.0f;  // longitude, decimal degrees
    float y = 0.0f;  // latitude, decimal degrees
};

struct StratumCountRecord {
    std::int32_t code = 0;   // not compared with anything
    std::int32_t level = 0;  // not compared with anything
    float observed = 0.0f;
    float expected = 0.0f;
};

struct RegionCountRecord {
    std::int32_t ordinal = 0;
    std::int32_t code = 0;
    float observed = 0.0f;
    float expected = 0.0f;
};

SimulationSettings readSimulationSettings(FreeFormatReader& reader);

// MAX_REPLICATIONS, the room for replications of Meridex and Sorvin. Meridex
// keeps its observed data as one more replication, so it takes NSIM up to
// 9999 (NSIM + 1 <= 10000); Sorvin keeps the observed data apart and takes
// NSIM up to 10000.
inline constexpr std::int32_t kMaxReplications = 10000;

enum class ObservedData { LastReplication, Apart };

constexpr std::int32_t largestNsim(ObservedData observed)
{
    return observed == ObservedData::LastReplication ? kMaxReplications - 1 : kMaxReplications;
}

// A negative NSIM, or one above largestNsim(observed), ends the run
// (EngineError naming the settings file).
void checkReplicationCount(const std::string& fileName, std::int32_t nsim, ObservedData observed);

// RAN_INI(ISEED), then NSKIP values drawn and discarded.
void seedGenerator(RandomGenerator& generator, const SimulationSettings& settings);

std::vector<RegionCoordinateRecord> readRegionCoordinates(FreeFormatReader& reader, std::size_t capacity);

// Exactly regions x levels records, level-major (a count of 0 or less reads none).
std::vector<StratumCountRecord> readStratumCounts(FreeFormatReader& reader, std::size_t regions, std::int32_t levels,
                                                  std::size_t capacity);

std::vector<RegionCountRecord> readRegionCountsToEnd(FreeFormatReader& reader, std::size_t capacity);
std::vector<RegionCountRecord> readRegionCounts(FreeFormatReader& reader, std::size_t count);

// NCAS: the sum of INT(observed) over the records, each truncated on its own.
std::int32_t countCases(const std::vector<StratumCountRecord>& records);

// One line per record: blank, ordinal I6, code I6, observed F15.6, expected F15.6.
void writeRegionCountTable(LineSink& sink, const std::vector<RegionCountRecord>& table);

}  // namespace velatra::engines
