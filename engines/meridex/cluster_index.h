// The clustering index C of every replication at one distance scale.
//
// Usage:
//   std::vector<float> dev = shareDeviations(table, ncas, pexp);   // once
//   std::vector<float> c = clusterIndices(dev, table.replications, wgt, ncas);   // per scale
//
// D(s, j) = SIMCNT(s, j)/REAL(NCAS) − PEXP(j) does not depend on the scale.
// TV(s, i) = Σ over j of D(s, j)·WGT(j, i) in j order is one ordered matrix
// product D·WGT for all replications; then C(s) = REAL(NCAS)·Σ over i of
// D(s, i)·TV(s, i), summed in i order.
#pragma once

#include <cstdint>
#include <vector>

#include "replication_table.h"
#include "square_matrix.h"

namespace velatra::meridex {

std::vector<float> shareDeviations(const ReplicationTable& table, std::int32_t ncas, const std::vector<float>& pexp);

std::vector<float> clusterIndices(const std::vector<float>& deviations, std::size_t replications,
                                  const SquareMatrix& wgt, std::int32_t ncas);

}  // namespace velatra::meridex
