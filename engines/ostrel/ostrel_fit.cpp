#include "ostrel_fit.h"

#include <cmath>
#include <cstddef>

#include "common/number_text.h"

namespace velatra::ostrel {

namespace {

struct Parameters {
    float a = 0.0f;  // shape
    float b = 0.0f;  // rate
};

// ln(x) rounded once to the nearest float: worked out in double and then
// stored, so the value does not depend on the float log of the C library
// (glibc's logf is off by one unit in the last place for some arguments).
float naturalLog(float x)
{
    return static_cast<float>(std::log(static_cast<double>(x)));
}

bool outOfBounds(const Parameters& p, int iteration)
{
    return std::fabs(p.b) >= kParameterBound || std::fabs(p.a) >= kParameterBound || p.b <= 0.0f || p.a <= 0.0f ||
           iteration > kMaxIterations;
}

}  // namespace

void digammaSums(float a, std::int32_t m, float& d1, float& d2)
{
    // For a > 0 the terms never grow with j: a + j, rounded, never falls, so
    // 1/(a + j) and 1/(a + j)^2, rounded, never rise. Once a term leaves its
    // sum unchanged, every later term does too (rounding is monotone), and a
    // sum that is not a number stays one (as both do from the first term when
    // a is not a number); so the loop may stop there with the very sums it
    // would have reached at j = m. With a of order 1 the sums stop changing
    // after about two million terms, at a = 5000 after about four million,
    // whatever the count. The counter is 64 bits wide so that j = m + 1
    // exists for every 32-bit m.
    const bool termsShrink = !(a <= 0.0f);
    for (std::int64_t j = 0; j <= m; ++j) {
        const float aj = a + static_cast<float>(j);
        const float before1 = d1, before2 = d2;
        d1 = d1 + 1.0f / aj;
        d2 = d2 + 1.0f / (aj * aj);
        if (termsShrink && (d1 == before1 || std::isnan(d1)) && (d2 == before2 || std::isnan(d2))) break;
    }
}

namespace {

// One Newton-Raphson step on the negative-binomial log-likelihood. Every
// operation is a float operation, left to right as the formulas read.
Parameters newtonStep(const Parameters& p, std::span<const float> expected, std::span<const float> observed)
{
    const float a = p.a;
    const float b = p.b;
    float g1 = 0.0f, g2 = 0.0f, h11 = 0.0f, h12 = 0.0f, h22 = 0.0f;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const float o = observed[i];
        const float e = expected[i];
        const std::int32_t m = engines::truncateToInt(o - 1.0f);
        float d1 = 0.0f, d2 = 0.0f;
        digammaSums(a, m, d1, d2);
        const float be = b + e;
        const float ao = a + o;
        g1 = (g1 + a / b) - ao / be;
        g2 = (g2 + naturalLog(b / be)) + d1;
        h11 = (h11 - a / (b * b)) + ao / (be * be);
        h12 = (h12 + 1.0f / b) - 1.0f / be;
        h22 = h22 - d2;
    }
    const float det = h11 * h22 - h12 * h12;
    Parameters next;
    next.b = b - (g1 * h22 - g2 * h12) / det;
    next.a = a - (g2 * h11 - g1 * h12) / det;
    return next;
}

}  // namespace

EmpiricalBayesFit comp(std::span<const float> expected, std::span<const float> observed)
{
    const std::size_t n = expected.size();
    EmpiricalBayesFit fit;
    fit.iflag = 0;

    float inverseSum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) inverseSum = inverseSum + 1.0f / expected[i];
    const float minv = inverseSum / static_cast<float>(n);

    std::vector<float> ratio(n);
    const float w = 1.0f / static_cast<float>(n);
    float mean = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        ratio[i] = observed[i] / expected[i];
        mean = mean + ratio[i] * w;
    }
    const float w1 = 1.0f / static_cast<float>(n - 1);
    float variance = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float d = ratio[i] - mean;
        variance = variance + (d * d) * w1;
    }
    const float adjusted = variance - mean * minv;
    const float v = adjusted > 0.0f ? adjusted : variance;
    float b0 = mean / v;
    float a0 = mean * b0;

    Parameters p{a0, b0};
    bool converged = false;
    for (int iteration = 1; !outOfBounds(p, iteration); ++iteration) {
        const Parameters next = newtonStep(p, expected, observed);
        const float rb = std::fabs((next.b - p.b) / next.b);
        const float ra = std::fabs((next.a - p.a) / next.a);
        p = next;
        if (rb <= kConvergenceTolerance && ra <= kConvergenceTolerance) {  // false for not-a-number
            converged = true;
            break;
        }
    }

    fit.estimates.resize(n);
    if (converged) {
        for (std::size_t i = 0; i < n; ++i) fit.estimates[i] = (p.a + observed[i]) / (p.b + expected[i]);
        return fit;
    }
    fit.iflag = 1;
    if (adjusted <= 0.0f) {
        fit.iflag = 2;
        a0 = 0.0f;
        b0 = 0.0f;
    }
    for (std::size_t i = 0; i < n; ++i) fit.estimates[i] = (a0 + observed[i]) / (b0 + expected[i]);
    return fit;
}

EmpiricalBayesFit fitEmpiricalBayes(std::span<const float> expected, std::span<const float> observed)
{
    std::vector<std::size_t> fitted;
    std::vector<float> fitExpected, fitObserved;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == 0.0f) continue;
        fitted.push_back(i);
        fitExpected.push_back(expected[i]);
        fitObserved.push_back(observed[i]);
    }

    EmpiricalBayesFit result;
    result.estimates.assign(expected.size(), 0.0f);
    if (fitted.size() < 2) {
        result.iflag = 2;
        for (const std::size_t i : fitted) result.estimates[i] = observed[i] / expected[i];
        return result;
    }
    const EmpiricalBayesFit fit = comp(fitExpected, fitObserved);
    result.iflag = fit.iflag;
    for (std::size_t k = 0; k < fitted.size(); ++k) result.estimates[fitted[k]] = fit.estimates[k];
    return result;
}

}  // namespace velatra::ostrel
