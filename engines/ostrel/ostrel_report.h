// The report ostrel.out: comment block with the status lines of the fit,
// the column header that closes the block, then one line per area:
// ordinal, code, INT(observed) in I8; expected, SMR x 100 and empirical
// Bayes SMR x 100 in F10.3. An area whose expected count is 0 shows 999.999
// in the last two fields.
#pragma once

#include <cstdint>
#include <vector>

#include "common/engine_records.h"
#include "common/line_sink.h"

namespace velatra::ostrel {

inline constexpr float kUndefinedRatio = 999.999f;

void writeOstrelReport(engines::LineSink& report, const std::vector<engines::RegionCountRecord>& areas,
                       const std::vector<float>& estimates, std::int32_t iflag);

}  // namespace velatra::ostrel
