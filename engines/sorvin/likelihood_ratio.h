// The Poisson log-likelihood ratio of one window and the test that decides
// whether the window is evaluated at all.
//
// Usage (cz, ez: cases and expected inside; cout, eout: outside):
//   if (windowRaisesRate(cz, ez, cout, eout)) {
//       float llr = logLikelihoodRatio(cz, ez, cout, eout, rate);
//   }
//   if (!windowMayWin(cz, ez, cout, eout, rate, best)) skip the window;
//
// Every scan, fast or straightforward, evaluates a window through these
// functions, so equal inputs always give equal ratios.
#pragma once

#include <cmath>

namespace velatra::engines {

// CZ/EZ > COUT/EOUT, strictly, compared exactly: both products of two floats
// are exact in double. A window without expected cases inside or outside has
// no rate to compare and is not evaluated.
inline bool windowRaisesRate(float cz, float ez, float cout, float eout)
{
    return (ez > 0.0f) & (eout > 0.0f) & (static_cast<double>(cz) * eout > static_cast<double>(cout) * ez);
}

// ln(CZ/EZ/RATE)*CZ + ln(COUT/EOUT/RATE)*COUT, held in double inside the
// formula and rounded to float once. An outside without cases contributes
// its limit 0 (x ln x -> 0), so a window holding every case can be the cluster.
inline float logLikelihoodRatio(float cz, float ez, float cout, float eout, float rate)
{
    const double inside = std::log(static_cast<double>(cz) / ez / rate) * cz;
    const double outside = cout == 0.0f ? 0.0 : std::log(static_cast<double>(cout) / eout / rate) * cout;
    return static_cast<float>(inside + outside);
}

// False when the window cannot become the best: it is not evaluated, or its
// logLikelihoodRatio(...) is certainly below `best` (not even a tie). Uses
// ln x <= x - 1:
//   LLR <= CZ*(x - 1) + COUT*(y - 1),  x = CZ/(EZ*RATE), y = COUT/(EOUT*RATE),
// with a margin far above the rounding of both this bound and the ratio
// (double arithmetic, then one rounding to float). Where the bound's premises
// fail (a negative count or rate) nothing is ruled out. Written without
// branches so that a run of windows is tested in one vector loop.
inline bool windowMayWin(float cz, float ez, float cout, float eout, float rate, float best)
{
    const double czd = cz;
    const double coutd = cout;
    const double insideTerm = czd * czd / (static_cast<double>(ez) * rate);
    const double outsideTerm = coutd * coutd / (static_cast<double>(eout) * rate);
    const double bound = insideTerm + outsideTerm - czd - coutd;
    const double margin = 1e-12 * (czd + coutd) + 1e-14 * (insideTerm + outsideTerm) +
                          1.2e-7 * std::fabs(static_cast<double>(best)) + 1e-30;
    const bool below = (rate > 0.0f) & (cz >= 0.0f) & (cout >= 0.0f) & (bound + margin < best);
    return windowRaisesRate(cz, ez, cout, eout) & !below;
}

}  // namespace velatra::engines
