/*
 * Turns free-format records into the engines' settings and table structs, and writes the count
 * table back out. The readers that run to the end use tryRead and stop quietly at the end of the
 * file, and they check the capacity before keeping each record. The counted readers use read(), so
 * a file that is too short ends the run.
 */
#include "common/engine_records.h"

#include <string>

#include "common/engine_error.h"
#include "common/fixed_width_format.h"
#include "common/number_text.h"

namespace velatra::engines {

namespace {

[[noreturn]] void capacityExceeded(const FreeFormatReader& reader, std::size_t capacity)
{
    // Marked noreturn so that callers can use it as a guard without a following return.
    throw EngineError(reader.fileName() + " のレコード数が上限 " + std::to_string(capacity) + " を超えています");
}

RegionCountRecord toRegionCount(const FreeFormatRecord& record)
{
    return {record.integer(0), record.integer(1), record.real(2), record.real(3)};
}

}  // namespace

SimulationSettings readSimulationSettings(FreeFormatReader& reader)
{
    // Six values, which may span lines, in the field order of SimulationSettings: four integers,
    // ALPHA as a real, then IMODE.
    const FreeFormatRecord r = reader.read("IIIIRI");
    return {r.integer(0), r.integer(1), r.integer(2), r.integer(3), r.real(4), r.integer(5)};
}

void checkReplicationCount(const std::string& fileName, std::int32_t nsim, ObservedData observed)
{
    if (nsim < 0) throw EngineError(fileName + ": 繰り返し回数 NSIM が負です (" + std::to_string(nsim) + ")");
    // Example: with ObservedData::LastReplication, NSIM 9999 passes and 10000 fails; with Apart,
    // 10000 passes.
    const std::int32_t largest = largestNsim(observed);
    if (nsim > largest)
        throw EngineError(fileName + ": 繰り返し回数 NSIM は " + std::to_string(largest) + " 以下にしてください (" +
                          std::to_string(nsim) + ")");
}

void seedGenerator(RandomGenerator& generator, const SimulationSettings& settings)
{
    // ranIni comes first so that the skipped draws start from the seeded state.
    generator.ranIni(settings.iseed);
    generator.discard(settings.nskip);
}

std::vector<RegionCoordinateRecord> readRegionCoordinates(FreeFormatReader& reader, std::size_t capacity)
{
    std::vector<RegionCoordinateRecord> regions;
    while (const auto record = reader.tryRead("IRR")) {
        // The check comes before the push: exactly capacity records pass, and the error is raised
        // only when one more record is read.
        if (regions.size() == capacity) capacityExceeded(reader, capacity);
        regions.push_back({record->integer(0), record->real(1), record->real(2)});
    }
    return regions;
}

std::vector<StratumCountRecord> readStratumCounts(FreeFormatReader& reader, std::size_t regions, std::int32_t levels,
                                                  std::size_t capacity)
{
    // Example: 100 regions and 3 levels need 300 records, and this total is checked against the
    // capacity before any record is read.
    const std::size_t needed = levels > 0 ? regions * static_cast<std::size_t>(levels) : 0;
    if (needed > capacity) capacityExceeded(reader, capacity);
    std::vector<StratumCountRecord> records;
    records.reserve(needed);
    for (std::size_t k = 0; k < needed; ++k) {
        const FreeFormatRecord r = reader.read("IIRR");
        records.push_back({r.integer(0), r.integer(1), r.real(2), r.real(3)});
    }
    return records;
}

std::vector<RegionCountRecord> readRegionCountsToEnd(FreeFormatReader& reader, std::size_t capacity)
{
    std::vector<RegionCountRecord> table;
    while (const auto record = reader.tryRead("IIRR")) {
        if (table.size() == capacity) capacityExceeded(reader, capacity);
        table.push_back(toRegionCount(*record));
    }
    return table;
}

std::vector<RegionCountRecord> readRegionCounts(FreeFormatReader& reader, std::size_t count)
{
    std::vector<RegionCountRecord> table;
    table.reserve(count);
    // No capacity check here; read() raises the end-of-file error if the file holds fewer than
    // count records.
    for (std::size_t i = 0; i < count; ++i) table.push_back(toRegionCount(reader.read("IIRR")));
    return table;
}

std::int32_t countCases(const std::vector<StratumCountRecord>& records)
{
    std::int32_t cases = 0;
    // Example: observed values 0.6 and 0.6 give 0 + 0 = 0 cases, not INT(1.2) = 1.
    for (const StratumCountRecord& record : records) cases = wrappingAdd(cases, truncateToInt(record.observed));
    return cases;
}

void writeRegionCountTable(LineSink& sink, const std::vector<RegionCountRecord>& table)
{
    // Built once, on the first call. Four value fields and four values per record give exactly one
    // line per record.
    static const LineFormat row = LineFormat().integer(6).integer(6).real(15, 6).real(15, 6);
    for (const RegionCountRecord& r : table) {
        writeFormatted(sink, row, {r.ordinal, r.code, r.observed, r.expected});
    }
}

}  // namespace velatra::engines
