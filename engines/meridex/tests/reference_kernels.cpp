/*
 * Holds plain float reference versions of the clustering test's kernels, each adding in index
 * order with every product kept as its own term, so the fast kernels can be held to bit-identical
 * results. mat builds on product, weights fills the matrix that clusterIndex reads, and covariance
 * adds one level's term into a matrix the caller keeps. replications takes a generator state and
 * returns the state after the level, so levels must be run in order with each returned state
 * passed on; it adds to the table rather than overwriting it.
 */
#include "reference_kernels.h"

#include <cmath>

#include "common/random_generator.h"

namespace velatra::meridex::reference {

// Both inputs and the result are row-major: a is rows × inner, b is inner × cols, and each sum
// runs over j from 0 upward.
std::vector<float> product(std::size_t rows, std::size_t inner, std::size_t cols, std::span<const float> a,
                           std::span<const float> b)
{
    std::vector<float> c(rows * cols);
    for (std::size_t l = 0; l < rows; ++l) {
        for (std::size_t k = 0; k < cols; ++k) {
            float sum = 0.0f;
            for (std::size_t j = 0; j < inner; ++j) {
                const float term = a[l * inner + j] * b[j * cols + k];
                sum = sum + term;
            }
            c[l * cols + k] = sum;
        }
    }
    return c;
}

QuadraticFormMoments mat(const SquareMatrix& a, const SquareMatrix& b)
{
    const std::size_t n = a.n;
    SquareMatrix c1(n);
    // C1 = A·B and C2 = C1·C1. If C1 is the 2 × 2 identity, then T1 = T2 = T3 = 2, skew = 2 ×
    // 2.828427 / 2^1.5 = 2, df = 8/4 = 2, EC = 2 and VC = 4.
    const std::vector<float> first = product(n, n, n, a.values, b.values);
    c1.values.assign(first.begin(), first.end());
    SquareMatrix c2(n);
    const std::vector<float> second = product(n, n, n, c1.values, c1.values);
    c2.values.assign(second.begin(), second.end());
    float t3 = 0.0f;
    // T3 is the trace of C2·C1, summed from C1(j, l) directly without forming the third product.
    for (std::size_t l = 0; l < n; ++l) {
        for (std::size_t j = 0; j < n; ++j) {
            const float term = c2(l, j) * c1(j, l);
            t3 = t3 + term;
        }
    }
    float t1 = 0.0f;
    float t2 = 0.0f;
    for (std::size_t l = 0; l < n; ++l) {
        t1 = t1 + c1(l, l);
        t2 = t2 + c2(l, l);
    }
    // Steps 4 and 5 of MAT written out here again, not taken from the engine,
    // so that a fault in the engine's formula shows as a difference.
    QuadraticFormMoments m;
    m.t1 = t1;
    m.t2 = t2;
    m.t3 = t3;
    const double t2Power = std::pow(static_cast<double>(t2), 1.5);  // T2^1.5, rounded once
    m.skew = t3 * 2.828427f / static_cast<float>(t2Power);
    m.df = 8.0f / m.skew / m.skew;
    m.ec = t1;
    m.vc = 2.0f * t2;
    return m;
}

SquareMatrix weights(const SquareMatrix& dist, float radius)
{
    SquareMatrix w(dist.n);
    for (std::size_t i = 0; i < dist.n; ++i) {
        for (std::size_t j = 0; j < dist.n; ++j) {
            // Distance 0 gives weight 1, and a distance equal to the radius gives exp(−4); the
            // exponential is taken in double and rounded once to float.
            const float ratio = dist(i, j) / radius;
            const float square = ratio * ratio;
            const float argument = -4.0f * square;
            w(i, j) = static_cast<float>(std::exp(static_cast<double>(argument)));
        }
    }
    return w;
}

float clusterIndex(const float* simcnt, std::int32_t ncas, const std::vector<float>& pexp, const SquareMatrix& wgt)
{
    const std::size_t n = wgt.n;
    std::vector<float> r(n);
    // Replication shares r(j) = count / NCAS. With counts {6, 4}, NCAS 10, expected shares {0.5,
    // 0.5} and identity weights, the deviations are ±0.1, C = 0.02 and the result is 0.2.
    for (std::size_t j = 0; j < n; ++j) r[j] = simcnt[j] / static_cast<float>(ncas);
    std::vector<float> tv(n);
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (std::size_t j = 0; j < n; ++j) {
            const float deviation = r[j] - pexp[j];
            // wgt(j, i) walks down column i, so TV(i) collects weighted deviations into area i.
            const float term = deviation * wgt(j, i);
            sum = sum + term;
        }
        tv[i] = sum;
    }
    float c = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float deviation = r[i] - pexp[i];
        const float term = deviation * tv[i];
        c = c + term;
    }
    return static_cast<float>(ncas) * c;
}

std::int32_t replications(ReplicationTable& table, const std::vector<float>& shares, std::int32_t nk, std::int32_t nsim,
                          std::int32_t state)
{
    const std::size_t n = shares.size();
    std::vector<float> cum(n);
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        // Each CUM(i) is summed again from area 1 instead of kept as a running total, so its
        // rounding follows the algorithm as stated.
        for (std::size_t m = 0; m <= i; ++m) sum = sum + shares[m];
        cum[i] = sum;
    }
    engines::RandomGenerator generator;
    generator.setState(state);
    for (std::int32_t s = 1; s <= nsim; ++s) {
        std::vector<float> c(n, 0.0f);
        for (std::int32_t d = 1; d <= nk; ++d) {
            const float r = generator.random();
            for (std::size_t i = 0; i < n; ++i) {
                // With shares {0.25, 0.25, 0.5}, CUM is {0.25, 0.5, 1.0} and r = 0.3 lands in the
                // second area; an r above the last CUM is placed nowhere.
                if (r <= cum[i]) {
                    c[i] = c[i] + 1.0f;
                    break;
                }
            }
        }
        float* row = table.row(static_cast<std::size_t>(s - 1));
        // Counts are added onto the row, so the table must start at zero and gathers the counts of
        // every level.
        for (std::size_t i = 0; i < n; ++i) row[i] = row[i] + c[i];
    }
    return generator.state();
}

void covariance(SquareMatrix& vcov, float sumk, const std::vector<float>& shares)
{
    const std::size_t n = vcov.n;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const float delta = i == j ? 1.0f : 0.0f;
            // With p(i) = 0.25 a diagonal entry gains SUMK × 0.1875; the sum is added onto the
            // existing entry, so the levels accumulate.
            const float term = sumk * (delta * shares[i] - shares[i] * shares[j]);
            vcov(i, j) = vcov(i, j) + term;
        }
    }
}

}  // namespace velatra::meridex::reference
