#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/engine_error.h"
#include "engine_test_support.h"
#include "ostrel_fit.h"
#include "ostrel_run.h"

using namespace velatra::engines;
using namespace velatra::engines::testing;
using namespace velatra::ostrel;

namespace {

const std::filesystem::path kFixtures = OSTREL_FIXTURES;
const std::filesystem::path kProgram = std::filesystem::path(VELATRA_BIN_DIR) / "Ostrel.exe";

const std::string kBlockStart = " /*\r\n"
                                "  Empirical Bayes Estimator for SMR ( SIR ) \r\n"
                                "       Poisson-Gamma model based MLE        \r\n"
                                "   \r\n";
const std::string kHeader = "   \r\n     No.   Region Observe  Expected      SMR    OSTREL         */\r\n";
const std::string kSmrStatus = "  MLEs ARE NOT CONVERGED AND\r\n"
                               "  MOMENT ESTIMATES FOR VARIANCE IS NEGATIVE. \r\n"
                               "  THEN, THE FOLLOWING ESTIMATES ARE EQUAL TO SMRs.\r\n";

}  // namespace

TEST(Ostrel, ProcessRunsProduceTheWorkedOutReports)
{
    for (const char* fixture : {"mle", "moments", "smr", "logarithm"}) {
        ScratchFolder folder;
        folder.write("ostrel.dat", readFile(kFixtures / fixture / "ostrel.dat"));
        folder.write("ostrel.out", "previous report\r\n");
        const ProgramRun run = runProgram(kProgram, folder.path());
        EXPECT_EQ(run.status, 0) << fixture;
        EXPECT_EQ(run.output, "") << fixture;  // nothing on the console
        EXPECT_EQ(folder.read("ostrel.out"), readFile(kFixtures / fixture / "ostrel.out.expected")) << fixture;
    }
}

TEST(Ostrel, FitOutcomes)
{
    struct Case {
        const char* what;
        std::vector<float> expected;
        std::vector<float> observed;
        std::int32_t iflag;
    };
    const Case cases[] = {
        {"unequal SMRs", {10, 8, 12.5f, 9, 4.2f, 15, 2.5f, 7.75f}, {12, 3, 25, 9, 0, 40, 1, 6}, 0},
        {"step leaves the bounds", {1, 1, 1}, {0, 0, 5}, 1},
        {"equal SMRs", {2, 4, 0.5f}, {4, 8, 1}, 2},
        {"no cases", {2, 4, 0.5f}, {0, 0, 0}, 2},
        // At most 50 Newton steps (worked out with every step rounded to a
        // 32-bit float): this fit converges in its 50th step ...
        {"converges in the 50th step", {10, 2, 8}, {12, 2, 4}, 0},
        // ... and this one would only in a 51st (its adjusted variance is not positive).
        {"would converge in a 51st step", {3, 1, 2.5f}, {3, 3, 7}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(comp(c.expected, c.observed).iflag, c.iflag) << c.what;
    }
}

TEST(Ostrel, ConvergenceInTheFirstStepKeepsTheSteppedValues)
{
    // Observed counts tuned so that the moment estimates (A0 = 1.8811511,
    // B0 = 0.96064711) lie within 0.0001 of the maximum: the first Newton step
    // (to A = 1.8811469, B = 0.9606449) already converges. The estimates are
    // those of the stepped values, worked out by tests/data/worked_out.py;
    // the start values would give 1.26950991, 3.48597217, 0.580801487, 2.4965663.
    const std::vector<float> expected{10, 5, 4, 5};
    const std::vector<float> observed{12.0335f, 18.8975f, 1, 13};
    const EmpiricalBayesFit fit = comp(expected, observed);
    EXPECT_EQ(fit.iflag, 0);
    EXPECT_EQ(fit.estimates, (std::vector<float>{1.26950979f, 3.48597288f, 0.580800891f, 2.49656677f}));
}

TEST(Ostrel, EqualSmrsGiveTheSmrsThemselves)
{
    const std::vector<float> expected{2, 4, 0.5f};
    const std::vector<float> observed{3, 6, 0.75f};
    const EmpiricalBayesFit fit = comp(expected, observed);
    EXPECT_EQ(fit.iflag, 2);
    for (const float estimate : fit.estimates) EXPECT_EQ(estimate, 1.5f);
}

TEST(Ostrel, AreasWithoutExpectedCountsStayOutOfTheFit)
{
    const std::vector<float> expected{10, 8, 12.5f, 9, 4.2f, 15, 2.5f, 7.75f};
    const std::vector<float> observed{12, 3, 25, 9, 0, 40, 1, 6};
    std::vector<float> expectedWithZero = expected;
    std::vector<float> observedWithZero = observed;
    expectedWithZero.insert(expectedWithZero.begin() + 3, 0.0f);
    observedWithZero.insert(observedWithZero.begin() + 3, 7.0f);
    const EmpiricalBayesFit plain = comp(expected, observed);
    const EmpiricalBayesFit withZero = fitEmpiricalBayes(expectedWithZero, observedWithZero);
    EXPECT_EQ(withZero.iflag, plain.iflag);
    ASSERT_EQ(withZero.estimates.size(), 9u);
    EXPECT_EQ(withZero.estimates[2], plain.estimates[2]);
    EXPECT_EQ(withZero.estimates[4], plain.estimates[3]);
}

TEST(Ostrel, FewerThanTwoAreasGiveTheSmrs)
{
    const EmpiricalBayesFit one = fitEmpiricalBayes(std::vector<float>{4.0f, 0.0f}, std::vector<float>{6.0f, 1.0f});
    EXPECT_EQ(one.iflag, 2);
    EXPECT_EQ(one.estimates[0], 1.5f);
    EXPECT_EQ(fitEmpiricalBayes({}, {}).iflag, 2);
}

TEST(Ostrel, ReportsWithFewAreas)
{
    struct Case {
        const char* what;
        std::string table;
        std::string areaLines;
    };
    const Case cases[] = {
        {"no areas", "", ""},
        {"one area", "      1    13      12.000000      10.000000\r\n",
         "        1      13      12    10.000   120.000   120.000\r\n"},
        {"one area without expected count", "      1    13       3.000000       0.000000\r\n",
         "        1      13       3     0.000   999.999   999.999\r\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("ostrel.dat", c.table);
        runOstrel(folder.path());
        EXPECT_EQ(folder.read("ostrel.out"), kBlockStart + kSmrStatus + kHeader + c.areaLines) << c.what;
    }
}

TEST(Ostrel, MissingInputGivesAnEmptyReport)
{
    ScratchFolder folder;
    runOstrel(folder.path());
    EXPECT_TRUE(folder.exists("ostrel.dat"));
    EXPECT_EQ(folder.read("ostrel.out"), kBlockStart + kSmrStatus + kHeader);
}

TEST(Ostrel, FailuresEndNonZeroAndKeepThePreviousReport)
{
    std::string tooMany;
    for (int i = 1; i <= 3401; ++i) tooMany += std::to_string(i) + " " + std::to_string(i) + " 1 1\r\n";
    struct Case {
        const char* what;
        std::string table;
    };
    const Case cases[] = {
        {"code with a point", "      1  13.0       1.000000       1.000000\r\n"},
        {"letters in a count", "      1    13       1.000000       abc\r\n"},
        {"more areas than the capacity", tooMany},
        {"an observed count beyond 32 bits", "      1    13 3000000000.000000      10.000000\r\n"},
        {"a negative observed count beyond 32 bits", "      1    13 -3000000000.000000      10.000000\r\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("ostrel.dat", c.table);
        folder.write("ostrel.out", "previous report\r\n");
        const ProgramRun run = runProgram(kProgram, folder.path());
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find("ostrel.dat"), std::string::npos) << c.what << run.output;
        EXPECT_EQ(folder.read("ostrel.out"), "previous report\r\n") << c.what;
    }
}

TEST(Ostrel, IncompleteLastRecordIsIgnored)
{
    ScratchFolder folder;
    folder.write("ostrel.dat", "      1    13      12.000000      10.000000\r\n      2    14       5.0\r\n");
    runOstrel(folder.path());
    EXPECT_EQ(folder.read("ostrel.out"),
              kBlockStart + kSmrStatus + kHeader + "        1      13      12    10.000   120.000   120.000\r\n");
}

// An observed count is an integer of the report and bounds the fit's sums: a
// count that no 32-bit integer holds ends the run at once, before the fit.
TEST(Ostrel, AnObservedCountBeyond32BitsEndsTheRunWithItsMessage)
{
    ScratchFolder folder;
    folder.write("ostrel.dat",
                 readFile(kFixtures / "mle" / "ostrel.dat") + "     11    99 3000000000.000000 2500000000.000000\r\n");
    folder.write("ostrel.out", "previous report\r\n");
    const ProgramRun run = runProgram(kProgram, folder.path());
    EXPECT_EQ(run.status, kEngineFailureStatus);
    EXPECT_EQ(
        run.output,
        " エラー: ostrel.dat: 地域 99 の観測数 3000000000 は扱える範囲 (-2147483648 から 2147483647) を超えています\n");
    EXPECT_EQ(folder.read("ostrel.out"), "previous report\r\n");
}

// The sums D1 and D2 of the fit stop once no term can change them any more;
// they must be the sums of the full loop, bit for bit, for any count.
TEST(Ostrel, DigammaSumsEqualTheFullLoop)
{
    auto fullLoop = [](float a, std::int32_t m, float& d1, float& d2) {
        for (std::int32_t j = 0; j <= m; ++j) {
            const float aj = a + static_cast<float>(j);
            d1 = d1 + 1.0f / aj;
            d2 = d2 + 1.0f / (aj * aj);
        }
    };
    // The values of a cover a small shape (D2 stops changing after 6 terms,
    // D1 after 32769), shapes of order 1 and the bound 5000; the counts
    // reach beyond the last change of D1 (about 4.2 million terms at a = 4999).
    for (const float a : {0.001f, 0.37f, 1.8811511f, 150.0f, 4999.0f}) {
        for (const std::int32_t m : {-1, 0, 1, 37, 40000, 1100000, 5000000}) {
            float d1 = 0.0f, d2 = 0.0f, full1 = 0.0f, full2 = 0.0f;
            digammaSums(a, m, d1, d2);
            fullLoop(a, m, full1, full2);
            EXPECT_EQ(d1, full1) << a << " " << m;
            EXPECT_EQ(d2, full2) << a << " " << m;
        }
    }
    // The largest count a float below 2^31 gives ends too, with the sums
    // that no longer changed.
    float d1 = 0.0f, d2 = 0.0f, full1 = 0.0f, full2 = 0.0f;
    digammaSums(1.0f, std::numeric_limits<std::int32_t>::max(), d1, d2);
    fullLoop(1.0f, 5000000, full1, full2);
    EXPECT_EQ(d1, full1);
    EXPECT_EQ(d2, full2);
}
