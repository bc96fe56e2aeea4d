#include "common/parallel_for.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "common/floating_point_mode.h"

namespace velatra::engines {

namespace {

// Size of a cache line: data written by different threads lives this far apart.
constexpr std::size_t kLine = 64;

std::atomic<unsigned> chosenWorkers{0};
thread_local bool insidePiece = false;

// One call's work. The claim counter is written by every worker; it gets a
// line of its own so that the fields the workers only read (and the fields of
// the pool) are not invalidated by each claim.
struct Job {
    detail::RunPieces run = nullptr;
    void* context = nullptr;
    std::size_t count = 0;
    std::size_t workers = 1;
    alignas(kLine) std::atomic<std::size_t> next{0};
    alignas(kLine) std::atomic<bool> failed{false};
};

// The next run of pieces: a share of what is left, at least one piece.
// Shares of 1/(2·workers) give long runs while much is left and single
// pieces at the end, where a long run would leave the others idle.
bool claim(Job& job, std::size_t& begin, std::size_t& end)
{
    std::size_t first = job.next.load(std::memory_order_relaxed);
    for (;;) {
        if (first >= job.count) return false;
        const std::size_t left = job.count - first;
        const std::size_t take = std::max<std::size_t>(1, left / (2 * job.workers));
        if (job.next.compare_exchange_weak(first, first + take, std::memory_order_relaxed)) {
            begin = first;
            end = first + take;
            return true;
        }
    }
}

class WorkerPool {
public:
    ~WorkerPool()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    void run(Job& job)
    {
        const std::lock_guard<std::mutex> serial(callLock_);
        while (threads_.size() + 1 < job.workers) {
            const std::size_t index = threads_.size();
            threads_.emplace_back([this, index] { serve(index); });
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            helpers_ = job.workers - 1;
            busy_ = helpers_;
            failure_ = nullptr;
            ++generation_;
        }
        wake_.notify_all();
        work(job);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void serve(std::size_t index)
    {
        treatSubnormalsAsZero();
        std::uint64_t seen = 0;
        for (;;) {
            Job* job = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && index < helpers_); });
                if (stopping_) return;
                seen = generation_;
                job = job_;
            }
            work(*job);
            const std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    void work(Job& job)
    {
        insidePiece = true;
        try {
            std::size_t begin = 0;
            std::size_t end = 0;
            while (!job.failed.load(std::memory_order_relaxed) && claim(job, begin, end))
                job.run(job.context, begin, end);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            job.failed.store(true, std::memory_order_relaxed);
        }
        insidePiece = false;
    }

    std::mutex callLock_;  // one call at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    Job* job_ = nullptr;
    std::size_t helpers_ = 0;
    std::size_t busy_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

WorkerPool& pool()
{
    static WorkerPool instance;
    return instance;
}

}  // namespace

unsigned coresAvailable()
{
    // The affinity mask, not the machine's core count: a process pinned to
    // two cores uses two workers.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned workerCount()
{
    const unsigned chosen = chosenWorkers.load();
    return chosen != 0 ? chosen : coresAvailable();
}

void setWorkerCount(unsigned count)
{
    chosenWorkers.store(count);
}

namespace detail {

void parallelRun(std::size_t count, RunPieces run, void* context)
{
    // The calling thread runs pieces too: in the workers' mode, so that no
    // result depends on the thread that ran it.
    const SubnormalsAsZero mode;
    const std::size_t workers = std::min<std::size_t>(workerCount(), count);
    if (workers <= 1 || insidePiece) {
        if (count > 0) run(context, 0, count);
        return;
    }
    Job job;
    job.run = run;
    job.context = context;
    job.count = count;
    job.workers = workers;
    pool().run(job);
}

}  // namespace detail

}  // namespace velatra::engines
