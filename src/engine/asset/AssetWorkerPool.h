#pragma once
// The threads that read and decode asset files for the asset loader. Jobs must
// not touch the world: they compute a result and hand it back through a queue
// that the main thread drains.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AssetWorkerPool {
public:
    explicit AssetWorkerPool(int threadCount = 2);
    ~AssetWorkerPool();  // drops queued jobs, waits for running ones, joins
    AssetWorkerPool(const AssetWorkerPool&) = delete;
    AssetWorkerPool& operator=(const AssetWorkerPool&) = delete;

    // Threads start on the first job, so worlds that never load cost nothing.
    void Submit(std::function<void()> job);
    // Blocks until no job is queued or running.
    void WaitIdle();
    // Same as the destructor; the pool takes no more jobs afterwards.
    void Shutdown();

private:
    void Run();

    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
