/*
 * Computes the clustering index of every replication at one scale. shareDeviations runs once and
 * gives a replications × N row-major table. For each scale, clusterIndices multiplies that table
 * by WGT through orderedProduct, then reduces each row against its own deviations.
 */
#include "cluster_index.h"

#include "common/parallel_for.h"
#include "ordered_product.h"

namespace velatra::meridex {

using engines::parallelFor;

std::vector<float> shareDeviations(const ReplicationTable& table, std::int32_t ncas, const std::vector<float>& pexp)
{
    const std::size_t n = table.areas;
    const auto cases = static_cast<float>(ncas);
    std::vector<float> deviations(table.replications * n);
    // Each replication fills only its own row of the output, so the rows can be computed in
    // parallel.
    parallelFor(table.replications, [&](std::size_t s) {
        const float* counts = table.row(s);
        float* out = deviations.data() + s * n;
        for (std::size_t j = 0; j < n; ++j) {
            // Divides first and then subtracts, in float, to match the formula's rounding.
            const float share = counts[j] / cases;
            out[j] = share - pexp[j];
        }
    });
    return deviations;
}

std::vector<float> clusterIndices(const std::vector<float>& deviations, std::size_t replications,
                                  const SquareMatrix& wgt, std::int32_t ncas)
{
    const std::size_t n = wgt.n;
    FloatStore tv(replications * n);  // written in full by the product
    // The deviations, WGT and the result are all row-major with leading dimension n.
    orderedProduct(replications, n, n, deviations.data(), n, wgt.values.data(), n, tv.data(), n);
    const auto cases = static_cast<float>(ncas);
    std::vector<float> indices(replications);
    parallelFor(replications, [&](std::size_t s) {
        const float* d = deviations.data() + s * n;
        const float* t = tv.data() + s * n;
        float c = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const float product = d[i] * t[i];
            c = c + product;
        }
        // REAL(NCAS) multiplies the finished sum once, not each term, which keeps the rounding of
        // the stated formula.
        indices[s] = cases * c;
    });
    return indices;
}

}  // namespace velatra::meridex
