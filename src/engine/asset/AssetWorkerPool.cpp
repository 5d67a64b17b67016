/*
 * Runs submitted jobs on a fixed number of threads, taking them from the queue in the order they
 * came. One mutex guards the queue, the running count, the stop flag and the thread list, and jobs
 * run with it released. Submit wakes a worker, while Shutdown drops what is queued and joins the
 * threads.
 */
#include "engine/asset/AssetWorkerPool.h"

#include <algorithm>

namespace engine {

AssetWorkerPool::AssetWorkerPool(int threadCount) : threadCount_(std::max(1, threadCount)) {}

AssetWorkerPool::~AssetWorkerPool() { Shutdown(); }

void AssetWorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        if (threads_.empty())
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
    }
    workAvailable_.notify_one();
}

void AssetWorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void AssetWorkerPool::Shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        threads.swap(threads_);
    }
    workAvailable_.notify_all();
    // Joined without the lock, because a worker must take the mutex again to see stopping_ and
    // return.
    for (auto& t : threads) t.join();
    idle_.notify_all();
}

void AssetWorkerPool::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workAvailable_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        // Jobs catch their own errors; one escaping here must not end the process.
        try {
            job();
        } catch (...) {
        }
        // Destroys the job's captures while it still counts as running, so WaitIdle cannot return
        // before they are gone.
        job = nullptr;
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
