#pragma once
// The bandwidth baseline of the pixel benchmarks: what a parallel copy of the
// same bytes costs on this machine, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/gfx/Parallel.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// A parallel copy of `bytes` bytes over row bands, best of a few runs, in seconds.
inline double CopySeconds(size_t bytes) {
    static std::map<size_t, double> cache;
    if (auto it = cache.find(bytes); it != cache.end()) return it->second;
    std::vector<uint8_t> a(bytes, 1), b(bytes, 0);
    const int rows = 1024;
    const size_t chunk = (bytes + rows - 1) / rows;
    double best = 1e9;
    for (int rep = 0; rep < 15; ++rep) {
        const auto t0 = Clock::now();
        engine::gfx::Parallel::ForRows(int(chunk / 4), rows, [&](int y0, int y1) {
            const size_t from = std::min(bytes, size_t(y0) * chunk), to = std::min(bytes, size_t(y1) * chunk);
            std::memcpy(b.data() + from, a.data() + from, to - from);
        });
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(b.data());
    return cache[bytes] = best;
}

// Times `body` and reports it against copying `planes` pictures of w x h:
// half of the bytes the kernel reads plus writes, so that both move as much.
template <typename Body>
void RunAgainstCopy(benchmark::State& state, int w, int h, double planes, Body body) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        body();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double ours = total / double(state.iterations());
    const double copy = CopySeconds(size_t(planes * double(w) * double(h) * 4));
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["x_copy"] = ours / copy;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * planes * double(w) * double(h) * 4));
}

}  // namespace bench
