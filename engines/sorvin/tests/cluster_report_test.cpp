#include "cluster_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_sink.h"
#include "most_likely_cluster.h"

namespace velatra::engines {
namespace {

// Consecutive codes starting at first, for example codesFrom(1101, 3) gives 1101, 1102, 1103.
std::vector<std::int32_t> codesFrom(std::int32_t first, std::size_t count)
{
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < count; ++i) {
        codes.push_back(first + static_cast<std::int32_t>(i));
    }
    return codes;
}

std::vector<std::string> report(const MostLikelyCluster& cluster, const std::vector<std::int32_t>& codes, float alpha)
{
    LineCollector lines;
    writeClusterReport(lines, cluster, codes, alpha);
    return lines.lines;
}

// The lines after the comment block.
std::vector<std::string> areaLines(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == " */") {
            return {lines.begin() + static_cast<std::ptrdiff_t>(i + 1), lines.end()};
        }
    }
    return {};
}

MostLikelyCluster clusterOf(std::vector<std::int32_t> members, float pValue)
{
    MostLikelyCluster cluster;
    cluster.found = true;
    cluster.members = std::move(members);
    cluster.llr = 22.245396f;
    cluster.observed = 31.0f;
    cluster.expected = 10.0f;
    cluster.smr = 3.1f;
    // count 0 and replications 99 print as rank 1 of 100, since the report shows count + 1 over
    // replications + 1.
    cluster.count = 0;
    cluster.replications = 99;
    cluster.pValue = pValue;
    return cluster;
}

TEST(ClusterReport, BlockOfASignificantCluster)
{
    // Members are 0-based indices into codes, so {4, 1} prints codes[4] = 1105 and then codes[1] =
    // 1102, in member order rather than sorted.
    const auto lines = report(clusterOf({4, 1}, 0.01f), codesFrom(1101, 9), 0.05f);
    const std::vector<std::string> block = {
        "  ",
        " Brannock's test statitic Telvane for disease clusters",
        "  ",
        " -------------------------------------------- ",
        " MOST LIKELY CLUSTER",
        "  ",
        " Regions included .......:    1105    1102",
        " Observed No. of cases ..:   31",
        " Expected No. of cases ..:    10.000",
        " SMR (SIR) ..............:     3.100",
        " Log likelihood ratio ...:  22.24540",
        " Monte Carlo Rank .......:    1/    100",
        " P-value ................: 0.0100000",
        " -------------------------------------------- ",
        "  ",
        " */",
    };
    // The size check guards the iterator arithmetic below, and only the leading block is compared.
    ASSERT_GE(lines.size(), block.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(block.size())),
              block);
}

TEST(ClusterReport, MembersOfASignificantClusterComeFirstInWindowOrder)
{
    // P = 0.01 is below alpha 0.05, so the members are listed first with their 1-based index and
    // the cluster SMR. Every other area follows in index order with -999.
    const auto lines = areaLines(report(clusterOf({4, 1}, 0.01f), codesFrom(1101, 8), 0.05f));
    const std::vector<std::string> expected = {
        "    5    1105     3.100", "    2    1102     3.100", "    1    1101 -999", "    3    1103 -999",
        "    4    1104 -999",      "    6    1106 -999",      "    7    1107 -999", "    8    1108 -999",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ClusterReport, TwelveAreasTakeTwoRegionsLines)
{
    std::vector<std::int32_t> members;
    for (std::int32_t i = 0; i < 12; ++i) {
        members.push_back(i);
    }
    // Twelve members at ten codes per line give two "Regions included" lines at positions 6 and 7.
    // The P-value of 0.5 does not remove them, because they depend only on the cluster being
    // found.
    const auto lines = report(clusterOf(members, 0.5f), codesFrom(13101, 20), 0.05f);
    EXPECT_EQ(lines[6], " Regions included .......:   13101   13102   13103   13104   13105   13106   13107   13108"
                        "   13109   13110");
    EXPECT_EQ(lines[7], " Regions included .......:   13111   13112");
    EXPECT_EQ(lines[8], " Observed No. of cases ..:   31");
}

TEST(ClusterReport, AReplicationEqualToTheObservedRatioCounts)
{
    // NSIM = 999: 48 replications above LLR0, one equal to it, the rest
    // below. Rank 50 of 1000, P = 0.05: not significant at 0.05.
    const float llr0 = 7.25f;
    // The 48 high ratios sit at indices 0, 20, …, 940, so none of them overwrites index 997. A
    // ratio equal to LLR0 counts, giving count = 48 + 1 = 49 and P = (49 + 1) / (999 + 1) = 0.05.
    std::vector<float> llrsim(999, 3.0f);
    for (std::size_t s = 0; s < 48; ++s) {
        llrsim[s * 20] = 9.0f;
    }
    llrsim[997] = llr0;
    WindowScanResult best;
    best.llrMax = llr0;
    best.centre = 1;
    best.size = 2;
    // Centre 1 with window size 2 takes the first two neighbours, 1 and 0. That gives observed 6 +
    // 4 = 10, expected 3 + 2 = 5 and SMR 10 / 5 = 2.
    const std::vector<std::int32_t> neighbours = {1, 0, 2};
    const std::vector<float> observed = {4.0f, 6.0f, 1.0f};
    const std::vector<float> expected = {2.0f, 3.0f, 6.0f};
    const MostLikelyCluster cluster = summariseCluster(best, neighbours, observed, expected, llrsim);
    EXPECT_EQ(cluster.count, 49);
    EXPECT_EQ(cluster.pValue, 0.05f);
    EXPECT_EQ(cluster.members, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(cluster.observed, 10.0f);
    EXPECT_EQ(cluster.expected, 5.0f);
    EXPECT_EQ(cluster.smr, 2.0f);

    const auto lines = report(cluster, codesFrom(1, 3), 0.05f);
    EXPECT_EQ(lines[11], " Monte Carlo Rank .......:   50/   1000");
    EXPECT_EQ(lines[12], " P-value ................: 0.0500000");
    // P equal to alpha is not below it, so no member is listed first and every area gets -999.
    EXPECT_EQ(areaLines(lines),
              (std::vector<std::string>{"    1       1 -999", "    2       2 -999", "    3       3 -999"}));
}

TEST(ClusterReport, NoWindowWithAHigherRateInsideMeansNoCluster)
{
    // With no evaluated window, every replication counts, including those at kNoWindowRatio. That
    // gives count 3 and P = (3 + 1) / (3 + 1) = 1.
    WindowScanResult best;  // nothing evaluated
    const std::vector<float> llrsim = {kNoWindowRatio, 2.5f, kNoWindowRatio};
    const std::vector<float> counts = {1.0f, 1.0f};
    const MostLikelyCluster cluster = summariseCluster(best, {}, counts, counts, llrsim);
    EXPECT_FALSE(cluster.found);
    EXPECT_EQ(cluster.count, 3);
    EXPECT_EQ(cluster.pValue, 1.0f);

    const auto lines = report(cluster, codesFrom(1101, 2), 0.05f);
    const std::vector<std::string> expected = {
        "  ",
        " Brannock's test statitic Telvane for disease clusters",
        "  ",
        " -------------------------------------------- ",
        " MOST LIKELY CLUSTER",
        "  ",
        " No window has a higher rate inside than outside: no cluster.",
        " Monte Carlo Rank .......:    4/      4",
        " P-value ................: 1.0000000",
        " -------------------------------------------- ",
        "  ",
        " */",
        "    1    1101 -999",
        "    2    1102 -999",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace velatra::engines
