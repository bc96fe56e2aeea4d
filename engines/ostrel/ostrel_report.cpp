/*
 * Writes the Ostrel report to a LineSink in a fixed order: the title lines that open the comment
 * block, the status lines chosen by iflag, a column header whose last label closes the block, then
 * one row per area. Rows pair areas[i] with estimates[i], so the two vectors share one index.
 */
#include "ostrel_report.h"

#include "common/fixed_width_format.h"
#include "common/number_text.h"

namespace velatra::ostrel {

using namespace engines;

namespace {

void writeStatusLines(LineSink& report, std::int32_t iflag)
{
    switch (iflag) {
    case 0: report.writeLine(freeTextLine({" THE FOLLOWING ESTIMATES ARE MLEs. "})); break;
    case 1:
        report.writeLine(freeTextLine({" MLEs ARE NOT CONVERGED AND THEN "}));
        report.writeLine(freeTextLine({" THE FOLLOWING ESTIMATES ARE MOMENT ESTIMATES."}));
        break;
    // Any value other than 0 and 1 lands here, not only 2.
    default:
        report.writeLine(freeTextLine({" MLEs ARE NOT CONVERGED AND"}));
        report.writeLine(freeTextLine({" MOMENT ESTIMATES FOR VARIANCE IS NEGATIVE. "}));
        report.writeLine(freeTextLine({" THEN, THE FOLLOWING ESTIMATES ARE EQUAL TO SMRs."}));
        break;
    }
}

}  // namespace

void writeOstrelReport(LineSink& report, const std::vector<RegionCountRecord>& areas,
                       const std::vector<float>& estimates, std::int32_t iflag)
{
    report.writeLine(freeTextLine({"/*"}));
    report.writeLine(freeTextLine({" Empirical Bayes Estimator for SMR ( SIR ) "}));
    report.writeLine(freeTextLine({"      Poisson-Gamma model based MLE        "}));
    report.writeLine(freeTextLine({"  "}));
    writeStatusLines(report, iflag);
    report.writeLine(freeTextLine({"  "}));

    // Built once, on the first call. The third label is ten characters in an eight-wide field, and
    // the report shows it as " Observe".
    static const LineFormat header =
        LineFormat().textField(8).textField(8).textField(8).textField(10).textField(10).textField(10).textField(10);
    writeFormatted(report, header,
                   {std::string("No. "), std::string("Region"), std::string(" Observed "), std::string("Expected"),
                    std::string(" SMR "), std::string(" OSTREL "), std::string("        */")});

    static const LineFormat row = LineFormat().integer(8).integer(8).integer(8).real(10, 3).real(10, 3).real(10, 3);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const RegionCountRecord& area = areas[i];
        // An area with expected count 0 keeps 999.999 in both ratio columns and its estimate is
        // never read. For observed 12 and expected 10, the SMR column is 1.2 x 100 = 120.000.
        float smr100 = kUndefinedRatio;
        float estimate100 = kUndefinedRatio;
        if (area.expected != 0.0f) {
            smr100 = (area.observed / area.expected) * 100.0f;
            estimate100 = estimates[i] * 100.0f;
        }
        writeFormatted(report, row,
                       {static_cast<std::int32_t>(i + 1), area.code, truncateToInt(area.observed), area.expected,
                        smr100, estimate100});
    }
}

}  // namespace velatra::ostrel
