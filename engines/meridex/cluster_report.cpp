#include "cluster_report.h"

#include "common/fixed_width_format.h"

namespace velatra::meridex {

using engines::FieldValue;
using engines::freeTextLine;
using engines::LineFormat;
using engines::writeFormatted;

namespace {

const LineFormat& fullRowFormat()
{
    // A static format is built once and reused for every row.
    static const LineFormat format =
        LineFormat().integer(6).integer(10).integer(10).real(10, 3).real(10, 3).real(15, 3).real(15, 3);
    return format;
}

std::string singleLine(const LineFormat& format, std::initializer_list<FieldValue> values)
{
    // Only the first formatted line is kept, so each call yields one report line.
    return engines::formatLines(format, std::span<const FieldValue>(values.begin(), values.size())).front();
}

}  // namespace

std::string fullClusterRow(std::int32_t row, const AreaContribution& area, const ClusterRowValues& values)
{
    return singleLine(fullRowFormat(), {row, area.code, area.observed, values.expected, values.smr, values.percent,
                                        values.standardized});
}

std::string shortClusterRow(std::int32_t row, const AreaContribution& area)
{
    static const LineFormat format = LineFormat().integer(6).integer(10).textField(9);
    // The short row keeps the row number and code and puts a fixed text where the values would be.
    return singleLine(format, {row, area.code, std::string(" 0 0 -999")});
}

bool inSignificantCluster(const ClusterRowValues& values, float padj, float alpha)
{
    // Both parts must hold: a standardized share of at least 2 and a PADJ strictly below alpha.
    // For example, PADJ 0.05 with alpha 0.05 is not significant.
    return values.standardized >= 2.0f && padj < alpha;
}

void writeClusterReport(engines::LineSink& report, const ClusterReportData& data,
                        const std::function<ReportTime()>& clock)
{
    // All of data's pointers are dereferenced without checks. The profile needs at least one row,
    // because the observed row is taken as the last.
    const auto& areas = *data.areas;
    const MinimumPValues& minimum = *data.minimum;
    const std::size_t observed = data.profile->replications() - 1;

    report.writeLine(freeTextLine({"Wexley's test statistic Pmin for disease clusters"}));
    report.writeLine(freeTextLine({" "}));
    report.writeLine(freeTextLine({"(1) The profile P-value of C for lambda"}));
    report.writeLine(freeTextLine({" "}));
    writeFormatted(report, LineFormat().textField(15).textField(20),
                   {std::string("lambda "), std::string(" Unadjusted P-value ")});
    const LineFormat profileRow = LineFormat().real(15, 5).real(15, 5);
    for (int l = 0; l < kScaleCount; ++l)
        writeFormatted(report, profileRow,
                       {data.scales->lambda[static_cast<std::size_t>(l)], data.profile->get(observed, l)});
    report.writeLine(freeTextLine({" "}));
    report.writeLine(freeTextLine({"(2) The adjusted P-value"}));
    report.writeLine(freeTextLine({" "}));
    // The printed rank is COUNT + 1 out of NSIM + 1, the same ratio that gives PADJ.
    writeFormatted(report, LineFormat().text("Monte Carlo Rank .......:").integer(5).text("/").integer(7),
                   {minimum.count + 1, data.nsim + 1});
    writeFormatted(report, LineFormat().text("Adjusted P-value .......:").real(10, 7), {minimum.padj});
    report.writeLine(freeTextLine({" "}));
    report.writeLine(freeTextLine({"(3) Study regions in the descending order of", " Percent cont."}));
    report.writeLine(freeTextLine({" "}));
    writeFormatted(
        report,
        LineFormat().textField(6).textField(10).textField(10).textField(10).textField(10).textField(15).textField(15),
        {std::string("No."), std::string("Region"), std::string("Observed"), std::string("Expected"),
         std::string("SMR"), std::string("Percent Cont"), std::string("Stnd Per Cont")});

    // The row values are kept so the second block prints exactly the numbers of the first table.
    std::vector<ClusterRowValues> rows;
    rows.reserve(areas.size());
    for (std::size_t j = 0; j < areas.size(); ++j) {
        rows.push_back(clusterRowValues(areas[j], data.ncas, data.spread));
        report.writeLine(fullClusterRow(static_cast<std::int32_t>(j + 1), areas[j], rows.back()));
    }
    // The clock is read only after the full table is written. Because it is passed in, the caller
    // decides which time the date line shows.
    const ReportTime endTime = clock();
    report.writeLine(freeTextLine({" "}));
    report.writeLine(dateLine(endTime));
    report.writeLine(freeTextLine({"*/"}));
    // The second block lists every area in the same sorted order; the condition only chooses
    // between a full row and a short row.
    for (std::size_t j = 0; j < areas.size(); ++j) {
        const auto row = static_cast<std::int32_t>(j + 1);
        report.writeLine(inSignificantCluster(rows[j], minimum.padj, data.alpha)
                             ? fullClusterRow(row, areas[j], rows[j])
                             : shortClusterRow(row, areas[j]));
    }
}

}  // namespace velatra::meridex
