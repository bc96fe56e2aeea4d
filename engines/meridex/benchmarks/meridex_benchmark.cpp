// Times Meridex.exe on inputs at its capacity and the fast kernels against
// the plain ones. Prints figures; checks nothing but that the results agree.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "capacity_input.h"
#include "cluster_index.h"
#include "common/parallel_for.h"
#include "ordered_product.h"
#include "quadratic_form_moments.h"
#include "reference_kernels.h"

namespace fs = std::filesystem;
using namespace velatra::meridex;
using velatra::engines::setWorkerCount;
using velatra::engines::workerCount;

namespace {

// Measures wall time with the steady clock, so changes to the system clock do not affect it.
double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the engine in `folder`; `cores` > 0 pins it to that many of the allowed cores.
struct EngineRun {
    int status = -1;
    double cpuSeconds = 0.0;  // user and system time of the engine process
};

// In the child, it optionally pins the process, discards standard output (standard error still
// shows), moves into the folder and execs the engine. A failed chdir or exec exits with 127. The
// parent blocks until the child ends.
EngineRun runEngine(const fs::path& folder, int cores)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (cores > 0) {
            cpu_set_t allowed;
            cpu_set_t chosen;
            CPU_ZERO(&chosen);
            // The choice starts from the current affinity, so pinning takes the lowest-numbered
            // cores this process may already use.
            sched_getaffinity(0, sizeof allowed, &allowed);
            int taken = 0;
            // The scan stops after `cores` CPUs; if fewer are allowed, the engine gets all of
            // them.
            for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &chosen);
                    ++taken;
                }
            sched_setaffinity(0, sizeof chosen, &chosen);
        }
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        if (chdir(folder.c_str()) != 0) _exit(127);
        const std::string program = std::string(VELATRA_BIN_DIR) + "/Meridex.exe";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the resource usage of this child alone, so the CPU time excludes the benchmark
    // itself.
    wait4(pid, &status, 0, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // Example: tv_sec 2 and tv_usec 500000 give 2.5 s; an abnormal end reports status -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void benchmarkEngine(int levels, unsigned cores)
{
    // The process id keeps concurrent benchmarks apart. Any leftover folder of the same name is
    // removed before use.
    const fs::path folder = fs::temp_directory_path() / ("meridex_benchmark_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    benchmark::CapacityInput input;
    input.levels = levels;
    benchmark::writeCapacityInput(folder, input);
    std::printf("Capacity run: %d areas, %d level(s), about %d cases, NSIM = %d\n", input.areas, levels,
                input.totalCases, input.nsim);
    // With 8 cores the counts are {8, 2, 1}, with 2 they are {2, 1}, and with 1 only {1}. The full
    // count runs unpinned (0).
    std::vector<unsigned> counts{cores};
    for (const unsigned fewer : {2u, 1u})
        if (fewer < counts.back()) counts.push_back(fewer);
    for (const unsigned used : counts) {
        EngineRun run;
        const double wall = secondsOf([&] { run = runEngine(folder, used == cores ? 0 : static_cast<int>(used)); });
        std::printf("  %2u core(s): %8.2f s wall, %8.2f s CPU (exit status %d)\n", used, wall, run.cpuSeconds,
                    run.status);
    }
    fs::remove_all(folder);
}

struct SmallProblem {
    SquareMatrix wgt;
    SquareMatrix vcov;
    ReplicationTable table;
    std::vector<float> pexp;
    std::int32_t ncas = 0;
};

// Builds a reproducible problem from seed 7: random points in a box, per-area shares of at least
// 0.1 before normalising to sum 1, distances with a separate scale per axis, and weights,
// covariance and replication counts from the reference kernels.
SmallProblem smallProblem(std::size_t n, std::size_t replications)
{
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    SmallProblem p;
    std::vector<float> x(n), y(n), shares(n);
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = 130.0f + 12.0f * unit(random);
        y[i] = 32.0f + 10.0f * unit(random);
        shares[i] = 0.1f + unit(random);
        total = total + shares[i];
    }
    for (float& s : shares) s = s / total;
    SquareMatrix dist(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            dist(i, j) = std::sqrt(((y[i] - y[j]) * 110.9f) * ((y[i] - y[j]) * 110.9f) +
                                   ((x[i] - x[j]) * 90.15f) * ((x[i] - x[j]) * 90.15f));
    p.wgt = reference::weights(dist, 150.0f);
    p.vcov = SquareMatrix(n);
    reference::covariance(p.vcov, 1.0f, shares);
    p.pexp = shares;
    p.ncas = 5000;
    p.table = ReplicationTable(replications, n);
    reference::replications(p.table, shares, p.ncas, static_cast<std::int32_t>(replications), 99);
    return p;
}

void benchmarkKernels(std::size_t n, std::size_t replications, unsigned cores)
{
    const SmallProblem p = smallProblem(n, replications);
    std::printf("Kernels on N = %zu (%zu replications), instruction set %s\n", n, replications,
                orderedProductInstructionSet());

    QuadraticFormMoments plain;
    const double plainMat = secondsOf([&] { plain = reference::mat(p.wgt, p.vcov); });
    QuadraticFormMoments fast;
    // One worker first, then 0 returns the pool to its default count for the multi-core timing.
    setWorkerCount(1);
    const double fastMat1 = secondsOf([&] { fast = quadraticFormMoments(p.wgt, p.vcov); });
    setWorkerCount(0);
    const double fastMat = secondsOf([&] { fast = quadraticFormMoments(p.wgt, p.vcov); });
    // memcmp demands bit-identical results, which is stricter than ==: -0 and +0 differ, while
    // equal not-a-number bits match.
    const bool matSame = std::memcmp(&plain, &fast, sizeof plain) == 0;
    std::printf("  MAT   plain %8.3f s | fast 1 core %8.3f s (x%.1f) | fast %u cores %8.3f s (x%.1f) | identical: %s\n",
                plainMat, fastMat1, plainMat / fastMat1, cores, fastMat, plainMat / fastMat, matSame ? "yes" : "NO");

    std::vector<float> plainIndex(replications);
    const double plainC = secondsOf([&] {
        for (std::size_t s = 0; s < replications; ++s)
            plainIndex[s] = reference::clusterIndex(p.table.row(s), p.ncas, p.pexp, p.wgt);
    });
    std::vector<float> fastIndex;
    setWorkerCount(1);
    const double fastC1 = secondsOf(
        [&] { fastIndex = clusterIndices(shareDeviations(p.table, p.ncas, p.pexp), replications, p.wgt, p.ncas); });
    setWorkerCount(0);
    const double fastC = secondsOf(
        [&] { fastIndex = clusterIndices(shareDeviations(p.table, p.ncas, p.pexp), replications, p.wgt, p.ncas); });
    // Compares all replications' indices bitwise, as for the moments above.
    const bool indexSame = std::memcmp(plainIndex.data(), fastIndex.data(), replications * sizeof(float)) == 0;
    std::printf("  index plain %8.3f s | fast 1 core %8.3f s (x%.1f) | fast %u cores %8.3f s (x%.1f) | identical: %s\n",
                plainC, fastC1, plainC / fastC1, cores, fastC, plainC / fastC, indexSame ? "yes" : "NO");
}

}  // namespace

// With the argument "kernels" only the kernels are timed; "input FOLDER LEVELS"
// only writes a capacity input into FOLDER (for profiling the engine).
int main(int argc, char** argv)
{
    // "input" needs both FOLDER and LEVELS; std::stoi throws when LEVELS is not a number.
    if (argc > 3 && std::string(argv[1]) == "input") {
        benchmark::CapacityInput input;
        input.levels = std::stoi(argv[3]);
        benchmark::writeCapacityInput(argv[2], input);
        return 0;
    }
    const unsigned cores = workerCount();
    std::printf("Meridex benchmark: %u cores available\n", cores);
    // Kernels run on N = 400 with 1000 replications, then the engine runs at capacity with 1 and
    // then 3 levels.
    benchmarkKernels(400, 1000, cores);
    if (argc > 1 && std::string(argv[1]) == "kernels") return 0;
    benchmarkEngine(1, cores);
    benchmarkEngine(3, cores);
    return 0;
}
