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

EmpiricalBayesFit comp(std::span<const float> expected, std::span<const float> observed);

EmpiricalBayesFit fitEmpiricalBayes(std::span<const float> expected, std::span<const float> observed);

}  // namespace velatra::ostrel
