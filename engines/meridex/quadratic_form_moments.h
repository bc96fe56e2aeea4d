// MAT: the null moments of the clustering index for one weight matrix.
//
// Usage:  QuadraticFormMoments m = quadraticFormMoments(wgt, vcov);   // EC, VC, DF
//
// C1 = A·B and C2 = C1·C1 (each element summed over j in order), T1 = Σ C1(l,l),
// T2 = Σ C2(l,l), T3 = Σ over l, then j, of C2(l,j)·C1(j,l); SKEW =
// T3·2.828427 / T2^1.5; DF = 8 / SKEW / SKEW; EC = T1; VC = 2·T2. Every
// quantity is a float; T2^1.5 is taken in double and rounded once.
#pragma once

#include "square_matrix.h"

namespace velatra::meridex {

struct QuadraticFormMoments {
    float t1 = 0.0f;
    float t2 = 0.0f;
    float t3 = 0.0f;
    float skew = 0.0f;
    float ec = 0.0f;  // EC
    float vc = 0.0f;  // VC
    float df = 0.0f;  // DF
};

// The moments from the traces (steps 4 and 5 of MAT).
QuadraticFormMoments momentsFromTraces(float t1, float t2, float t3);

QuadraticFormMoments quadraticFormMoments(const SquareMatrix& a, const SquareMatrix& b);

}  // namespace velatra::meridex
