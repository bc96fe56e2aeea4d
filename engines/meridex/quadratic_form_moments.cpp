/*
 * Computes the null moments of a quadratic form: C1 = A·B and C2 = C1·C1 with the ordered product,
 * then T1 and T2 from the diagonals, T3 from the rows of C2 against the columns of C1, and the
 * moments from these three traces. Each trace is one float summed in a fixed order of l, then j,
 * so the results do not depend on the number of workers.
 */
#include "quadratic_form_moments.h"

#include <cmath>

#include "common/parallel_for.h"
#include "ordered_product.h"

namespace velatra::meridex {

using engines::parallelFor;

QuadraticFormMoments momentsFromTraces(float t1, float t2, float t3)
{
    QuadraticFormMoments m;
    m.t1 = t1;
    m.t2 = t2;
    m.t3 = t3;
    // T2^1.5 is taken in double and rounded to float once.
    const float power = static_cast<float>(std::pow(static_cast<double>(t2), 1.5));
    const float scaled = t3 * 2.828427f;
    m.skew = scaled / power;
    // DF is 8 / SKEW, rounded, then divided by SKEW again; two roundings, not 8 / SKEW².
    const float first = 8.0f / m.skew;
    m.df = first / m.skew;
    m.ec = t1;
    m.vc = 2.0f * t2;
    return m;
}

QuadraticFormMoments quadraticFormMoments(const SquareMatrix& a, const SquareMatrix& b)
{
    const std::size_t n = a.n;
    SquareMatrix c1(n, SquareMatrix::kUncleared);
    SquareMatrix c2(n, SquareMatrix::kUncleared);
    orderedProduct(n, n, n, a.values.data(), n, b.values.data(), n, c1.values.data(), n);
    orderedProduct(n, n, n, c1.values.data(), n, c1.values.data(), n, c2.values.data(), n);

    // C1 transposed, so that the trace of C1³ reads both factors along rows.
    SquareMatrix c1t(n, SquareMatrix::kUncleared);
    // Each piece writes only row l of the transpose, so the pieces are independent.
    parallelFor(n, [&](std::size_t l) {
        for (std::size_t j = 0; j < n; ++j) c1t(l, j) = c1(j, l);
    });
    // A single sequential sum, so the order of the terms is l, then j, whatever the worker count.
    float t3 = 0.0f;
    for (std::size_t l = 0; l < n; ++l) {
        const float* c2row = c2.row(l);
        const float* c1col = c1t.row(l);
        for (std::size_t j = 0; j < n; ++j) {
            const float product = c2row[j] * c1col[j];
            t3 = t3 + product;
        }
    }
    float t1 = 0.0f;
    float t2 = 0.0f;
    for (std::size_t l = 0; l < n; ++l) {
        t1 = t1 + c1(l, l);
        t2 = t2 + c2(l, l);
    }
    return momentsFromTraces(t1, t2, t3);
}

}  // namespace velatra::meridex
