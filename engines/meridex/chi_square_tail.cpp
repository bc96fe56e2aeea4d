/*
 * Turns a clustering index and its null moments into an unadjusted P-value with the chi-square
 * approximation. The gamma distribution is evaluated in double through Boost with all errors
 * returned as values. Every undefined step returns kUndefinedPValue instead of propagating
 * not-a-number.
 */
#include "chi_square_tail.h"

#include <cmath>

#include <boost/math/special_functions/gamma.hpp>

namespace velatra::meridex {

namespace {

using namespace boost::math::policies;
// Errors come back as values (not-a-number or a limit), never as exceptions.
using QuietPolicy = policy<domain_error<ignore_error>, pole_error<ignore_error>, overflow_error<ignore_error>,
                           underflow_error<ignore_error>, evaluation_error<ignore_error>>;

}  // namespace

float gammaDistribution(float x, float shape)
{
    // Arguments are widened to double and the result rounded back to float.
    return static_cast<float>(boost::math::gamma_p(static_cast<double>(shape), static_cast<double>(x), QuietPolicy()));
}

float unadjustedPValue(float index, const QuadraticFormMoments& moments)
{
    const float df = moments.df;
    // The negated comparisons also reject not-a-number, which a plain `<= 0` test would let
    // through.
    if (!(moments.vc > 0.0f) || !std::isfinite(moments.vc) || !(df > 0.0f) || !std::isfinite(df))
        return kUndefinedPValue;
    // Example: when the index equals EC, Z is 0, XG is DF/2, and P = 1 − GAMDF(DF/2, DF/2).
    const float deviation = index - moments.ec;
    const float z = deviation / std::sqrt(moments.vc);
    const float root = std::sqrt(2.0f * df);
    const float scaled = root * z;
    float xg = (scaled + df) / 2.0f;
    // A strongly negative Z would give a negative XG, which is clamped to 0 so GAMDF gives 0 and P
    // gives 1.
    if (xg < 0.0f) xg = 0.0f;
    const float shape = df / 2.0f;
    if (!std::isfinite(xg) || !(shape > 0.0f)) return kUndefinedPValue;
    const float gamdf = gammaDistribution(xg, shape);
    // A not-a-number or out-of-range GAMDF is also reported as undefined.
    if (!(gamdf >= 0.0f && gamdf <= 1.0f)) return kUndefinedPValue;
    return 1.0f - gamdf;
}

}  // namespace velatra::meridex
