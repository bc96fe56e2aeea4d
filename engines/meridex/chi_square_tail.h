// From a clustering index C to its unadjusted P-value by the chi-square
// approximation, with GAMDF = the regularized lower incomplete gamma P(a, x).
//
// Usage:  float p = unadjustedPValue(c, moments);
//
//   Z = (C − EC)/√VC;  XG = (√(2·DF)·Z + DF)/2, at least 0;  P = 1 − GAMDF(XG, DF/2)
//
// The approximation is undefined when VC is not positive, DF is not a
// positive finite number, or XG is not finite (no variance under the null,
// no cases, a single area). Such a scale gets the P-value 1: it gives no
// evidence of clustering, the minimum over the other scales still works, and
// GAMDF is never called with a shape that is not positive.
#pragma once

#include "quadratic_form_moments.h"

namespace velatra::meridex {

inline constexpr float kUndefinedPValue = 1.0f;

// GAMDF(x, a) = P(a, x) from Boost.Math in double, rounded to float;
// not-a-number when Boost reports a domain or evaluation error.
float gammaDistribution(float x, float shape);

float unadjustedPValue(float index, const QuadraticFormMoments& moments);

}  // namespace velatra::meridex
