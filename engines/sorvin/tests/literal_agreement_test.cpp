// The engine against the straightforward version: the same report, digit for
// digit, and the same largest ratio of every replication, bit for bit, on
// small inputs full of equal distances and equal ratios.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/line_sink.h"
#include "common/parallel_for.h"
#include "common/random_generator.h"
#include "literal_sorvin.h"
#include "scoped_workers.h"
#include "sorvin.h"
#include "sorvin_test_support.h"

namespace velatra::engines {
namespace {

using testing::AreaInput;
using testing::RunSettings;

// One run for the agreement tests: the name labels failures, and the settings and areas are
// written as the input files.
struct Scenario {
    std::string name;
    RunSettings settings;
    std::vector<AreaInput> areas;
};

// Areas on a grid with steps exact in binary: many distances are exactly equal.
std::vector<AreaInput> grid(int rows, int cols, std::mt19937& random, int maxCases, bool equalExpected)
{
    std::uniform_int_distribution<int> cases(0, maxCases);
    std::uniform_int_distribution<int> weight(1, 8);
    std::vector<AreaInput> areas;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            AreaInput a;
            a.code = 1100 + static_cast<std::int32_t>(areas.size()) + 1;
            // Steps of 0.25 and 0.125 are powers of two, so coordinate differences are exact and
            // distances along a row or column repeat exactly.
            a.x = 135.0f + 0.25f * static_cast<float>(c);
            a.y = 35.0f + 0.125f * static_cast<float>(r);
            a.observed = static_cast<float>(cases(random));
            // With equalExpected every area expects 2.0, so equal observed counts give equal
            // ratios. Otherwise the expected values are multiples of 0.5 from 0.5 to 4.
            a.expected = equalExpected ? 2.0f : 0.5f * static_cast<float>(weight(random));
            areas.push_back(a);
        }
    }
    return areas;
}

// Few distinct positions, each shared by several areas (distance 0 ties).
std::vector<AreaInput> repeatedPoints(int areasCount, int positions, std::mt19937& random)
{
    // Position p maps onto a grid three wide with 0.5 steps; with 5 positions these are (0,0),
    // (1,0), (2,0), (0,1) and (1,1) in grid steps.
    std::uniform_int_distribution<int> position(0, positions - 1);
    std::uniform_int_distribution<int> cases(0, 6);
    std::vector<AreaInput> areas;
    for (int i = 0; i < areasCount; ++i) {
        const int p = position(random);
        AreaInput a;
        a.code = 40001 + i;
        a.x = 130.0f + 0.5f * static_cast<float>(p % 3);
        a.y = 33.0f + 0.5f * static_cast<float>(p / 3);
        a.observed = static_cast<float>(cases(random));
        a.expected = 3.0f;
        areas.push_back(a);
    }
    return areas;
}

std::vector<AreaInput> scattered(int areasCount, std::mt19937& random)
{
    std::uniform_real_distribution<float> lon(129.0f, 146.0f);
    std::uniform_real_distribution<float> lat(31.0f, 45.0f);
    std::uniform_real_distribution<float> exp(0.2f, 20.0f);
    std::vector<AreaInput> areas;
    for (int i = 0; i < areasCount; ++i) {
        AreaInput a;
        a.code = 1000 + i;
        a.x = lon(random);
        a.y = lat(random);
        a.expected = exp(random);
        // Areas 3, 20, 37, … draw their cases from 2.5 times their expected value, which raises
        // the rate in a few scattered areas.
        std::poisson_distribution<int> cases(a.expected * (i % 17 == 3 ? 2.5f : 1.0f));
        a.observed = static_cast<float>(cases(random));
        areas.push_back(a);
    }
    return areas;
}

std::vector<Scenario> scenarios()
{
    // A fixed seed makes the scenarios the same on every run. All scenarios draw from this one
    // generator in order, so inserting or reordering an entry changes the data of every later one.
    std::mt19937 random(5);
    std::vector<Scenario> list;
    list.push_back({"grid 6x6, equal expected, many equal ratios", {11, 3, 199, 0.05f}, grid(6, 6, random, 3, true)});
    list.push_back({"grid 5x7, varied expected", {-77, 0, 99, 0.05f}, grid(5, 7, random, 5, false)});
    list.push_back({"grid 3x3, N = 9", {1, 1, 99, 0.05f}, grid(3, 3, random, 4, true)});
    list.push_back({"grid 2x4, N = 8", {2, 5, 99, 0.01f}, grid(2, 4, random, 4, true)});
    list.push_back({"grid 3x5, N = 15", {3, 2, 99, 0.05f}, grid(3, 5, random, 4, true)});
    list.push_back({"repeated points", {4, 9, 149, 0.05f}, repeatedPoints(30, 5, random)});
    list.push_back({"scattered, N = 150", {2026, 17, 59, 0.05f}, scattered(150, random)});
    {
        // maxCases 0 leaves every area at zero, so after this line all 12 cases lie in area index
        // 5.
        Scenario s{"every case in one area", {8, 0, 39, 0.05f}, grid(4, 4, random, 0, true)};
        s.areas[5].observed = 12.0f;
        list.push_back(s);
    }
    {
        // Areas 2 and 3 expect nothing: area 3 also has no cases, while area 2 keeps its drawn
        // cases. Windows whose inside or outside expects nothing are then skipped.
        Scenario s{"areas without expected cases", {9, 0, 49, 0.05f}, grid(4, 4, random, 3, false)};
        s.areas[2].expected = 0.0f;
        s.areas[3].expected = 0.0f;
        s.areas[3].observed = 0.0f;
        list.push_back(s);
    }
    // The last three cases cover zero total cases, an empty area list and a single area, where
    // kmax is 1.
    list.push_back({"no cases", {10, 0, 19, 0.05f}, grid(3, 3, random, 0, true)});
    list.push_back({"no areas", {12, 0, 9, 0.05f}, {}});
    list.push_back({"one area", {13, 0, 9, 0.05f}, grid(1, 1, random, 3, true)});
    return list;
}

// Builds the in-memory input without files. startState must match the state literalSorvin reaches
// by calling random() nskip times after ranIni, which the bit-for-bit test below relies on.
ScanInput scanInputOf(const Scenario& s)
{
    ScanInput input;
    input.settings.iseed = s.settings.iseed;
    input.settings.nskip = s.settings.nskip;
    input.settings.nsim = s.settings.nsim;
    input.settings.alpha = s.settings.alpha;
    RandomGenerator generator;
    generator.ranIni(s.settings.iseed);
    generator.discard(s.settings.nskip);
    // The replications start from this state, so any difference from nskip draws shifts every
    // simulated case.
    input.startState = generator.state();
    for (const AreaInput& a : s.areas) {
        input.regions.push_back({a.code, a.x, a.y});
        input.codes.push_back(a.code);
        input.observed.push_back(a.observed);
        input.expected.push_back(a.expected);
    }
    return input;
}

using velatra::engines::testing::Workers;

// Files and the reference run are made once per scenario. The engine then rewrites sorvin.OUT once
// for each thread count while a Workers object for that count is alive.
TEST(LiteralAgreement, ReportsAreIdenticalForAnyNumberOfThreads)
{
    for (const Scenario& s : scenarios()) {
        testing::ScratchFolder folder;
        testing::writeSorvinInputs(folder.path(), s.settings, s.areas);
        const LiteralSorvinRun literal = literalSorvin(folder.path());
        for (const unsigned threads : {1u, 3u, 8u}) {
            const Workers workers(threads);
            LineCollector console;
            SORVIN(folder.path(), console);
            EXPECT_EQ(testing::readLines(folder.path() / "sorvin.OUT"), literal.reportLines)
                << s.name << ", " << threads << " threads";
        }
    }
}

// Calls scanForCluster directly on scanInputOf, bypassing file reading and the report, to compare
// the replication ratios themselves.
TEST(LiteralAgreement, EveryReplicationHasTheSameLargestRatioBitForBit)
{
    for (const Scenario& s : scenarios()) {
        testing::ScratchFolder folder;
        testing::writeSorvinInputs(folder.path(), s.settings, s.areas);
        const LiteralSorvinRun literal = literalSorvin(folder.path());
        for (const unsigned threads : {1u, 4u}) {
            const Workers workers(threads);
            LineCollector console;
            const ScanOutcome outcome = scanForCluster(scanInputOf(s), console);
            // ASSERT stops the scenario before memcmp could read past the shorter buffer.
            ASSERT_EQ(outcome.llrsim.size(), literal.llrsim.size()) << s.name;
            // memcmp compares the float bits, so it also separates 0 from -0 and treats identical
            // NaN bits as equal, which == would not.
            EXPECT_EQ(std::memcmp(outcome.llrsim.data(), literal.llrsim.data(), outcome.llrsim.size() * sizeof(float)),
                      0)
                << s.name << ", " << threads << " threads";
            // Both centres are 0-based indices, with -1 when no window was evaluated.
            EXPECT_EQ(outcome.best.centre, literal.bestCentre) << s.name;
            EXPECT_EQ(outcome.best.size, literal.bestSize) << s.name;
            EXPECT_EQ(outcome.cluster.count, literal.cluster.count) << s.name;
        }
    }
}

}  // namespace
}  // namespace velatra::engines
