/*
 * Writes the end of the report, from the cluster block through one line per area.
 * writeClusterReport writes the headings and rule lines, then lets writeClusterLines add either
 * the cluster's area codes and totals or a single no-cluster line, then the Monte Carlo rank and
 * P-value. It then closes the comment block. A per-area `listed` flag ties the two area lists
 * together: when the cluster is significant its areas are written first and flagged, and the loop
 * that follows writes every unflagged area with " -999".
 */
#include "cluster_report.h"

#include <string>
#include <vector>

#include "common/fixed_width_format.h"

namespace velatra::engines {

namespace {

const char* const kRule = "-------------------------------------------- ";

// A label followed by ten integer fields, each 8 wide, to hold the codes of the cluster's areas.
LineFormat regionsIncludedFormat()
{
    LineFormat format;
    format.text("Regions included .......:");
    for (int i = 0; i < 10; ++i) {
        format.integer(8);
    }
    return format;
}

void writeClusterLines(LineSink& report, const MostLikelyCluster& cluster, std::span<const std::int32_t> codes)
{
    // With no cluster only this sentence stands in for the areas and totals; the caller still
    // writes the rank and P-value lines after it.
    if (!cluster.found) {
        report.writeLine(freeTextLine({"No window has a higher rate inside than outside: no cluster."}));
        return;
    }
    std::vector<FieldValue> memberCodes;
    for (const std::int32_t area : cluster.members) {
        // Members are 0-based area indices and are mapped to the codes read from the data file, in
        // nearest-first order; member 3, for instance, writes codes[3].
        memberCodes.emplace_back(codes[static_cast<std::size_t>(area)]);
    }
    writeFormatted(report, regionsIncludedFormat(), memberCodes);
    writeFormatted(report, LineFormat().text("Observed No. of cases ..:").integer(5),
                   {static_cast<std::int32_t>(cluster.observed)});
    writeFormatted(report, LineFormat().text("Expected No. of cases ..:").real(10, 3), {cluster.expected});
    writeFormatted(report, LineFormat().text("SMR (SIR) ..............:").real(10, 3), {cluster.smr});
    writeFormatted(report, LineFormat().text("Log likelihood ratio ...:").real(10, 5), {cluster.llr});
}

}  // namespace

void writeClusterReport(LineSink& report, const MostLikelyCluster& cluster, std::span<const std::int32_t> codes,
                        float alpha)
{
    report.writeLine(freeTextLine({" "}));
    report.writeLine(freeTextLine({"Brannock's test statitic Telvane for disease", " clusters"}));
    report.writeLine(freeTextLine({" "}));
    report.writeLine(freeTextLine({kRule}));
    report.writeLine(freeTextLine({"MOST LIKELY CLUSTER"}));
    report.writeLine(freeTextLine({" "}));
    writeClusterLines(report, cluster, codes);
    // Rank and P-value share a numerator and a denominator: count 4 with 999 replications prints
    // "5/1000" next to P = 0.005.
    writeFormatted(report, LineFormat().text("Monte Carlo Rank .......:").integer(5).text("/").integer(7),
                   {cluster.count + 1, cluster.replications + 1});
    writeFormatted(report, LineFormat().text("P-value ................:").real(10, 7), {cluster.pValue});
    report.writeLine(freeTextLine({kRule}));
    report.writeLine(freeTextLine({" "}));
    report.writeLine(" */");  // the end of the comment block

    // Marks the areas already written as cluster members, so the final loop skips them.
    std::vector<bool> listed(codes.size(), false);
    // Strictly below: a P-value equal to alpha lists no cluster areas, and every area then gets "
    // -999".
    if (cluster.found && cluster.pValue < alpha) {
        const LineFormat member = LineFormat().integer(4).integer(8).real(10, 3);
        for (const std::int32_t area : cluster.members) {
            const auto index = static_cast<std::size_t>(area);
            // A 1-based area number, the area's code, and the cluster's SMR, which is the same for
            // every member.
            writeFormatted(report, member, {area + 1, codes[index], cluster.smr});
            listed[index] = true;
        }
    }
    const LineFormat other = LineFormat().integer(4).integer(8).textField(5);
    // The remaining areas are written in file order with the 5-wide text " -999" in place of an
    // SMR.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!listed[i]) {
            writeFormatted(report, other, {static_cast<std::int32_t>(i + 1), codes[i], std::string(" -999")});
        }
    }
}

}  // namespace velatra::engines
