/*
 * Runs a loop of independent pieces on a pool of threads that start on first need and then wait
 * for later calls, with the calling thread working as one of the workers. run() publishes the
 * body, the count and a new generation under mutex_, wakes the helpers whose index is below
 * workers − 1, and every participant then takes indices from the shared atomic counter until it
 * passes the count. The caller waits until the busy count of helpers reaches zero and only then
 * returns or rethrows the first exception. runLock_ lets one call at a time use the shared fields;
 * a thread already running a piece runs a nested loop inline.
 */
#include "parallel_for.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velatra::meridex {

namespace {

// Zero means no count was chosen, so workerCount() falls back to the cores of the affinity mask.
std::atomic<unsigned> chosenWorkers{0};
// Set while this thread runs pieces; a nested parallelFor then runs inline, since a nested run()
// would wait on runLock_, which the outer run holds until every piece ends.
thread_local bool insideWorkPiece = false;

unsigned coresAvailable()
{
    // The affinity mask, not the machine's core count: a process pinned to
    // two cores should use two workers.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    // hardware_concurrency() may return 0, hence the floor of one worker.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Threads started once and kept waiting for work: starting threads for
// every loop costs more than a small loop itself.
class WorkerPool {
public:
    // stopping_ is set under the mutex so that a helper cannot test the wait predicate between the
    // store and the wake-up and then sleep forever.
    ~WorkerPool()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    void run(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& body)
    {
        const std::lock_guard<std::mutex> serial(runLock_);
        // Threads only ever grow: a first call with 3 workers starts helpers 0 and 1; a later call
        // with 2 workers wakes only helper 0 through helpers_.
        while (threads_.size() + 1 < workers) {
            const std::size_t index = threads_.size();
            threads_.emplace_back([this, index] { serve(index); });
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            body_ = &body;
            count_ = count;
            next_ = 0;
            // Only helpers with index below helpers_ pass the wait, and busy_ counts those still
            // to report back.
            helpers_ = workers - 1;
            busy_ = workers - 1;
            failure_ = nullptr;
            // A new generation lets each chosen helper run exactly once per call; a helper's seen
            // value then matches until the next call.
            ++generation_;
        }
        wake_.notify_all();
        work();
        std::unique_lock<std::mutex> lock(mutex_);
        // Waiting for every helper keeps body valid while any helper may still call it.
        done_.wait(lock, [this] { return busy_ == 0; });
        body_ = nullptr;
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void serve(std::size_t index)
    {
        // A thread started by this call has an index of at least the previous helpers_, so it
        // cannot pass the wait before the new call is published, even though seen starts at 0.
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && index < helpers_); });
                if (stopping_) return;
                seen = generation_;
            }
            work();
            const std::lock_guard<std::mutex> lock(mutex_);
            // The last helper to finish wakes the caller waiting in run().
            if (--busy_ == 0) done_.notify_one();
        }
    }

    void work()
    {
        insideWorkPiece = true;
        try {
            // Each increment of the atomic counter hands out one index to one participant only;
            // the counter may run past count_, which only ends the loop.
            for (std::size_t i = next_++; i < count_; i = next_++) (*body_)(i);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            // Pushing the counter to the end stops further pieces from being taken; pieces already
            // running on other threads still finish.
            next_ = count_;
        }
        insideWorkPiece = false;
    }

    std::mutex runLock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void(std::size_t)>* body_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t helpers_ = 0;
    std::size_t busy_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

WorkerPool& pool()
{
    // Created on the first call with more than one worker; its destructor joins the threads at
    // program exit.
    static WorkerPool instance;
    return instance;
}

}  // namespace

unsigned workerCount()
{
    const unsigned chosen = chosenWorkers.load();
    return chosen != 0 ? chosen : coresAvailable();
}

void setWorkerCount(unsigned count)
{
    chosenWorkers.store(count);
}

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body)
{
    // Never more workers than pieces: 2 pieces on 8 cores use the caller and one helper; a count
    // of 0 runs nothing inline.
    const std::size_t workers = std::min<std::size_t>(workerCount(), count);
    if (workers <= 1 || insideWorkPiece) {
        for (std::size_t i = 0; i < count; ++i) body(i);
        return;
    }
    pool().run(count, workers, body);
}

}  // namespace velatra::meridex
