#include "ordered_product.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/parallel_for.h"

namespace velatra::meridex {

using engines::parallelFor;

namespace {

typedef float Vec4 __attribute__((vector_size(16)));
typedef float Vec8 __attribute__((vector_size(32)));
typedef float Vec16 __attribute__((vector_size(64)));

// One register tile: MR rows × NR columns of C, updated by the listed inner
// indices in increasing order.
struct TileWork {
    const std::uint32_t* steps;  // inner indices, increasing
    std::size_t stepCount;
    const float* a;  // packed: MR values per inner index
    const float* b;  // packed: NR values per inner index
    float* c;        // MR × NR elements of C, rows `ldc` apart
    std::size_t ldc;
};

template <typename Vec, int MR, int NV>
[[gnu::always_inline]] inline void updateTile(const TileWork& work)
{
    constexpr int lanes = static_cast<int>(sizeof(Vec) / sizeof(float));
    constexpr int NR = lanes * NV;
    // Fully unrolled so that the accumulators live in registers.
    Vec acc[MR][NV];
#pragma GCC unroll 16
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) __builtin_memcpy(&acc[r][v], work.c + r * work.ldc + v * lanes, sizeof(Vec));
    for (std::size_t s = 0; s < work.stepCount; ++s) {
        const std::size_t j = work.steps[s];
        const float* ap = work.a + j * MR;
        const float* bp = work.b + j * NR;
        Vec bv[NV];
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) __builtin_memcpy(&bv[v], bp + v * lanes, sizeof(Vec));
#pragma GCC unroll 16
        for (int r = 0; r < MR; ++r) {
            const float factor = ap[r];
#pragma GCC unroll 4
            for (int v = 0; v < NV; ++v) {
                const Vec product = bv[v] * factor;
                acc[r][v] = acc[r][v] + product;
            }
        }
    }
#pragma GCC unroll 16
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) __builtin_memcpy(work.c + r * work.ldc + v * lanes, &acc[r][v], sizeof(Vec));
}

__attribute__((target("avx512f"))) void tileAvx512(const TileWork& work)
{
    updateTile<Vec16, 8, 2>(work);
}
__attribute__((target("avx2"))) void tileAvx2(const TileWork& work)
{
    updateTile<Vec8, 6, 2>(work);
}
void tileGeneric(const TileWork& work)
{
    updateTile<Vec4, 4, 2>(work);
}

struct TileKernel {
    void (*run)(const TileWork&);
    std::size_t rows;  // MR
    std::size_t cols;  // NR
    const char* name;
};

const TileKernel kKernels[] = {
    {tileAvx512, 8, 32, "avx512f"},
    {tileAvx2, 6, 16, "avx2"},
    {tileGeneric, 4, 8, "sse2"},
};

bool supported(const TileKernel& kernel)
{
    __builtin_cpu_init();
    if (kernel.run == tileAvx512) return __builtin_cpu_supports("avx512f");
    if (kernel.run == tileAvx2) return __builtin_cpu_supports("avx2");
    return true;
}

const TileKernel* bestKernel()
{
    for (const TileKernel& kernel : kKernels)
        if (supported(kernel)) return &kernel;
    return &kKernels[2];
}

std::atomic<const TileKernel*> currentKernel{nullptr};

const TileKernel& chosenKernel()
{
    const TileKernel* kernel = currentKernel.load();
    if (kernel == nullptr) {
        kernel = bestKernel();
        currentKernel.store(kernel);
    }
    return *kernel;
}

constexpr std::size_t kInnerChunk = 256;  // a multiple of 64
// A task is a block of C of 64 rows and 4 column panels: some five hundred
// tasks for a product of the capacity, small enough that the last ones, run
// while other workers have nothing left, cost little (twice as wide a block
// left about 0.2 s of one-thread time in a capacity run on two cores).
constexpr std::size_t kRowsPerTask = 64;
constexpr std::size_t kPanelsPerTask = 4;

// A matrix cut into panels of `width` lines along one side, each stored
// inner-index-major with zeros past the edge, and for every panel a bit per
// inner index: whether any of its values there is non-zero.
struct PackedPanels {
    std::size_t width = 0;
    std::size_t inner = 0;
    std::size_t count = 0;
    std::size_t words = 0;  // mask words per panel
    // Not cleared on allocation: every panel writes all of its values,
    // zeros past the edge included, on the thread that packs it.
    std::unique_ptr<float[]> values;
    std::vector<std::uint64_t> nonZero;
    bool finite = true;

    const float* panel(std::size_t p) const { return values.get() + p * inner * width; }
    const std::uint64_t* panelNonZero(std::size_t p) const { return nonZero.data() + p * words; }
};

// element(line, j) gives the value of line `line` at inner index j.
template <typename Element>
PackedPanels pack(std::size_t lines, std::size_t inner, std::size_t width, Element element)
{
    PackedPanels packed;
    packed.width = width;
    packed.inner = inner;
    packed.count = (lines + width - 1) / width;
    packed.words = (inner + 63) / 64;
    packed.values.reset(new float[packed.count * inner * width]);
    packed.nonZero.assign(packed.count * packed.words, 0);
    std::vector<unsigned char> finitePanel(packed.count, 1);
    parallelFor(packed.count, [&](std::size_t p) {
        float* out = packed.values.get() + p * inner * width;
        std::uint64_t* nz = packed.nonZero.data() + p * packed.words;
        const std::size_t first = p * width;
        const std::size_t valid = std::min(width, lines - first);
        bool finite = true;
        for (std::size_t j = 0; j < inner; ++j) {
            bool any = false;
            for (std::size_t w = 0; w < valid; ++w) {
                const float value = element(first + w, j);
                out[j * width + w] = value;
                any = any || value != 0.0f;
                finite = finite && std::isfinite(value);
            }
            for (std::size_t w = valid; w < width; ++w) out[j * width + w] = 0.0f;
            if (any) nz[j / 64] |= std::uint64_t{1} << (j % 64);
        }
        finitePanel[p] = finite ? 1 : 0;
    });
    for (const unsigned char f : finitePanel) packed.finite = packed.finite && f != 0;
    return packed;
}

}  // namespace

const char* orderedProductInstructionSet()
{
    return chosenKernel().name;
}

bool useOrderedProductInstructionSet(const char* name)
{
    if (name == nullptr) {
        currentKernel.store(bestKernel());
        return true;
    }
    for (const TileKernel& kernel : kKernels) {
        if (std::string_view(kernel.name) == name && supported(kernel)) {
            currentKernel.store(&kernel);
            return true;
        }
    }
    return false;
}

void orderedProduct(std::size_t rows, std::size_t inner, std::size_t cols, const float* a, std::size_t lda,
                    const float* b, std::size_t ldb, float* c, std::size_t ldc)
{
    if (rows == 0 || cols == 0) return;
    const TileKernel& kernel = chosenKernel();
    const std::size_t MR = kernel.rows;
    const std::size_t NR = kernel.cols;

    const PackedPanels packedA = pack(rows, inner, MR, [&](std::size_t l, std::size_t j) { return a[l * lda + j]; });
    const PackedPanels packedB = pack(cols, inner, NR, [&](std::size_t k, std::size_t j) { return b[j * ldb + k]; });
    // 0·x is ±0 only for finite x: skip zero terms only when nothing is infinite or not a number.
    const bool skipZeros = packedA.finite && packedB.finite;

    const std::size_t panelsPerRowBlock = std::max<std::size_t>(1, kRowsPerTask / MR);
    const std::size_t rowBlocks = (packedA.count + panelsPerRowBlock - 1) / panelsPerRowBlock;
    const std::size_t colBlocks = (packedB.count + kPanelsPerTask - 1) / kPanelsPerTask;

    parallelFor(rowBlocks * colBlocks, [&](std::size_t task) {
        const std::size_t q0 = (task / colBlocks) * panelsPerRowBlock;
        const std::size_t q1 = std::min(packedA.count, q0 + panelsPerRowBlock);
        const std::size_t p0 = (task % colBlocks) * kPanelsPerTask;
        const std::size_t p1 = std::min(packedB.count, p0 + kPanelsPerTask);

        for (std::size_t l = q0 * MR; l < std::min(rows, q1 * MR); ++l)
            std::fill(c + l * ldc + p0 * NR, c + l * ldc + std::min(cols, p1 * NR), 0.0f);

        std::vector<float> tile(MR * NR);
        std::vector<std::uint32_t> steps(kInnerChunk);
        for (std::size_t j0 = 0; j0 < inner; j0 += kInnerChunk) {
            const std::size_t j1 = std::min(inner, j0 + kInnerChunk);
            for (std::size_t q = q0; q < q1; ++q) {
                const std::uint64_t* aNonZero = packedA.panelNonZero(q);
                const std::size_t rowFirst = q * MR;
                const std::size_t rowCount = std::min(MR, rows - rowFirst);
                for (std::size_t p = p0; p < p1; ++p) {
                    const std::uint64_t* bNonZero = packedB.panelNonZero(p);
                    std::size_t stepCount = 0;
                    if (!skipZeros) {
                        for (std::size_t j = j0; j < j1; ++j) steps[stepCount++] = static_cast<std::uint32_t>(j);
                    } else {
                        // Chunks start at multiples of 64; bits past the end are never set.
                        for (std::size_t w = j0 / 64; w < (j1 + 63) / 64; ++w) {
                            std::uint64_t bits = aNonZero[w] & bNonZero[w];
                            if (bits == ~std::uint64_t{0}) {  // dense: all 64 in a row
                                for (std::uint32_t t = 0; t < 64; ++t)
                                    steps[stepCount + t] = static_cast<std::uint32_t>(w * 64) + t;
                                stepCount += 64;
                                continue;
                            }
                            for (; bits != 0; bits &= bits - 1)
                                steps[stepCount++] = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
                        }
                    }
                    if (stepCount == 0) continue;
                    const std::size_t colFirst = p * NR;
                    const std::size_t colCount = std::min(NR, cols - colFirst);
                    float* corner = c + rowFirst * ldc + colFirst;
                    if (rowCount == MR && colCount == NR) {
                        kernel.run({steps.data(), stepCount, packedA.panel(q), packedB.panel(p), corner, ldc});
                        continue;
                    }
                    // An edge tile goes through a full-size copy.
                    std::fill(tile.begin(), tile.end(), 0.0f);
                    for (std::size_t r = 0; r < rowCount; ++r)
                        std::copy_n(corner + r * ldc, colCount, tile.data() + r * NR);
                    kernel.run({steps.data(), stepCount, packedA.panel(q), packedB.panel(p), tile.data(), NR});
                    for (std::size_t r = 0; r < rowCount; ++r)
                        std::copy_n(tile.data() + r * NR, colCount, corner + r * ldc);
                }
            }
        }
    });
}

}  // namespace velatra::meridex
