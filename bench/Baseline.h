#pragma once
// The bandwidth baseline of the pixel benchmarks. Every iteration times the
// kernel and, on the same threads, a pass that reads two page-aligned planes
// of the target's size and writes a third (what a fused kernel over two
// sources must move at least), the two in turns first and second; figures are
// medians of those pairs, so heap layout, caching and a busy machine weigh on
// both sides alike.
#include <benchmark/benchmark.h>

#include <hwy/targets.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Parallel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Planes of w x h RGBA8, each starting on its own 4 KiB page: two read, one
// written, and a third read plane made on first use.
class Planes {
public:
    Planes(int w, int h) : w_(w), h_(h), bytes_((size_t(w) * size_t(h) * 4 + 4095) / 4096 * 4096) {
        for (int i = 0; i < 3; ++i) planes_[i] = NewPlane();
    }
    // out = a | b, row band by row band on the engine's thread pool.
    void ReadTwoWriteOne() { ReadWrite(0.0); }
    // The same, also reading a third plane over its first `part` (0..1) of
    // rows: the bytes of a kernel that reads a third source over that part of
    // the picture, in the order the memory serves best (a stream read over
    // part of each row instead runs slower than reading the whole plane).
    void ReadTwoAndPartWriteOne(double part) {
        if (!planes_[3]) planes_[3] = NewPlane();
        ReadWrite(part);
    }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    using Plane = std::unique_ptr<uint8_t, Free>;
    Plane NewPlane() const {
        Plane p(static_cast<uint8_t*>(std::aligned_alloc(4096, bytes_)));
        std::memset(p.get(), 1, bytes_);
        return p;
    }
    void ReadWrite(double part) {
        const size_t rowBytes = size_t(w_) * 4;
        const int partRows = int(double(h_) * std::clamp(part, 0.0, 1.0) + 0.5);
        engine::gfx::Parallel::ForRows(w_, h_, [&](int y0, int y1) {
            // Rows [y0, y1) in at most two runs: with the third plane, then without.
            const int split = std::clamp(partRows, y0, y1);
            auto at = [&](int i, int y) { return planes_[i].get() + size_t(y) * rowBytes; };
            if (split > y0) Or(at(0, y0), at(1, y0), at(3, y0), at(2, y0), size_t(split - y0) * rowBytes);
            if (y1 > split) Or(at(0, split), at(1, split), nullptr, at(2, split), size_t(y1 - split) * rowBytes);
        });
        benchmark::DoNotOptimize(planes_[2].get());
    }
    // out = a | b (| c) over n bytes.
    static void Or(const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, size_t n) {
        size_t i = 0;
#if defined(__SSE2__)
        // A cache line per step. Sixteen bytes per step ran at two thirds of
        // this speed or at full speed by where the linker put the loop.
        auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        if (c)
            for (; i + 64 <= n; i += 64)
                for (size_t k = i; k < i + 64; k += 16)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                                     _mm_or_si128(_mm_or_si128(load(a + k), load(b + k)), load(c + k)));
        else
            for (; i + 64 <= n; i += 64)
                for (size_t k = i; k < i + 64; k += 16)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_or_si128(load(a + k), load(b + k)));
#endif
        for (; i < n; ++i) out[i] = uint8_t(a[i] | b[i] | (c ? c[i] : 0));
    }

    int w_, h_;
    size_t bytes_;
    Plane planes_[4];
};

// Times `body` and the read-2-write-1 pass over w x h in every iteration, and
// any extra baselines given (name, function) the same way. Counters: "ms" (the
// kernel's median), "r2w1_ms", "x_r2w1" (ours / baseline), and per extra
// baseline "<name>_ms" and "x_<name>".
struct Extra {
    std::string name;
    std::function<void()> run;
};
template <typename Body>
void RunBeside(benchmark::State& state, int w, int h, Body body, std::vector<Extra> extras = {}) {
    Planes planes(w, h);
    std::vector<double> ours, base;
    std::vector<std::vector<double>> other(extras.size());
    bool kernelFirst = true;
    for (auto _ : state) {
        // Which runs first alternates: the write-back of what the first one
        // wrote lands in the second one's time, and must not always hit the same.
        auto t0 = Clock::now();
        if (kernelFirst) body(); else planes.ReadTwoWriteOne();
        auto t1 = Clock::now();
        if (kernelFirst) planes.ReadTwoWriteOne(); else body();
        auto t2 = Clock::now();
        ours.push_back(kernelFirst ? Seconds(t0, t1) : Seconds(t1, t2));
        base.push_back(kernelFirst ? Seconds(t1, t2) : Seconds(t0, t1));
        kernelFirst = !kernelFirst;
        for (size_t i = 0; i < extras.size(); ++i) {
            const auto a = Clock::now();
            extras[i].run();
            other[i].push_back(Seconds(a, Clock::now()));
        }
    }
    const double k = Median(ours), b = Median(base);
    state.counters["ms"] = k * 1e3;
    state.counters["r2w1_ms"] = b * 1e3;
    state.counters["x_r2w1"] = k / b;
    for (size_t i = 0; i < extras.size(); ++i) {
        const double e = Median(other[i]);
        state.counters[extras[i].name + "_ms"] = e * 1e3;
        state.counters["x_" + extras[i].name] = k / e;
    }
}

// Takes "--threads=N" (or GAME_THREADS) out of the arguments and limits the
// thread pool to N for the life of the returned object.
inline std::unique_ptr<tbb::global_control> LimitThreads(int& argc, char** argv) {
    int threads = 0;
    if (const char* env = std::getenv("GAME_THREADS")) threads = std::atoi(env);
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--threads=", 0) == 0)
            threads = std::atoi(a.c_str() + 10);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    if (threads <= 0) return nullptr;
    return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, size_t(threads));
}

// Takes "--simd=NAME" (or GAME_SIMD; NAME as Highway names its targets, e.g.
// AVX2 or SSE4) out of the arguments: the kernels then run as they do on a
// processor whose best instruction set that is. False for a name this
// processor or build does not have.
inline bool LimitSimd(int& argc, char** argv) {
    std::string name = std::getenv("GAME_SIMD") ? std::getenv("GAME_SIMD") : "";
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--simd=", 0) == 0)
            name = a.substr(7);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    if (name.empty()) return true;
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
        if (name == hwy::TargetName(target)) {
            hwy::DisableTargets(target - 1);  // every better one: their bits are lower
            return true;
        }
    std::fprintf(stderr, "no SIMD target %s here\n", name.c_str());
    return false;
}

}  // namespace bench

// A main that honours --threads=N and --simd=NAME before Google Benchmark sees
// the arguments.
#define BENCH_MAIN_WITH_THREADS()                                         \
    int main(int argc, char** argv) {                                     \
        auto limit = bench::LimitThreads(argc, argv);                     \
        if (!bench::LimitSimd(argc, argv)) return 1;                      \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
