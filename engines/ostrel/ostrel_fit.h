// The Poisson-gamma prior fit and the empirical Bayes estimates.
//
// comp() is the fit over the areas it is given: moment estimates, then a
// Newton-Raphson maximum likelihood iteration; status 0 when it converged,
// 1 when the moment estimates were used, 2 when the estimates are the SMRs.
// fitEmpiricalBayes() is what the engine calls: areas whose expected count is
// 0 carry no information on the relative risk and are left out of the fit
// (the report shows 999.999 for them); with fewer than two areas left no
// variance can be estimated and the estimates are the SMRs (status 2).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velatra::ostrel {

inline constexpr float kConvergenceTolerance = 0.0001f;
inline constexpr int kMaxIterations = 50;
inline constexpr float kParameterBound = 5000.0f;

struct EmpiricalBayesFit {
    std::vector<float> estimates;  // EB(i), relative risks
    std::int32_t iflag = 0;        // IFLAG
};

// D1 = sum of 1/(a + j) and D2 = sum of 1/(a + j)^2 over j = 0..m (no terms
// when m < 0), added to d1 and d2 one rounded float addition at a time in
// the order of j. For a > 0 the loop ends early once neither sum can change
// any more, so a count of any size costs at most a few million terms; the
// sums are those of the full loop, bit for bit.
void digammaSums(float a, std::int32_t m, float& d1, float& d2);

EmpiricalBayesFit comp(std::span<const float> expected, std::span<const float> observed);

EmpiricalBayesFit fitEmpiricalBayes(std::span<const float> expected, std::span<const float> observed);

}  // namespace velatra::ostrel
