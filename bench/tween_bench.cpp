// Cost of the tween phase per frame, against the bare work it does: easing
// and writing the same number of values in a plain loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

// Measures a world tick that drives n independent tweens or n two-step sequences, and compares it
// with a loop that only eases and stores. The tweens reach their floats through captured
// references, so each vector gets its full size before any tween is made and is not resized
// afterwards. Looping keeps the tweens at work however many iterations the benchmark library
// chooses. Items are values per frame in all three cases.
void BM_TweenFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    std::vector<float> values(static_cast<size_t>(n));
    for (float& v : values) Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1);
    for (auto _ : state) {
        world.Tick();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(10000);

void BM_SequenceFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    std::vector<float> values(static_cast<size_t>(n));
    int calls = 0;
    for (float& v : values) {
        auto get = [&v] { return v; };
        auto set = [&v](float x) { v = x; };
        // One pass takes 1 s: up to 1 in the first half, back to 0 in the second, then the
        // callback. Ending at 0 gives the next pass the same start.
        Tween::Sequence()
            .Append(Tween::To(get, set, 1.0f, 0.5f))
            .Append(Tween::To(get, set, 0.0f, 0.5f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    for (auto _ : state) {
        world.Tick();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceFrame)->Arg(100)->Arg(10000);

// Baseline: the same easing and writes without any tween machinery.
void BM_BareEaseLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(n));
    double t = 0.0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        // Subtracting instead of resetting to 0 keeps the overshoot, so the step stays even across
        // the wrap.
        if (t > 1.0) t -= 1.0;
        for (float& v : values) v = Easing::Evaluate(Ease::OutQuad, static_cast<float>(t));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareEaseLoop)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
