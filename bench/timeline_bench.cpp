// Cost of one director frame over a timeline of 20 field tracks (two
// cross-fading curve clips each), against the bare work it does: the same
// curve evaluations, blends and field writes in a plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace {

using namespace engine;

// Plays one generated timeline through a PlayableDirector and, as a yardstick, runs hand-written
// curve blends over a plain array. TimelineJson names its tracks T0 to T19, and the benchmark
// binds each of those names to an object carrying a gauge, so track names and binding keys have to
// agree. Both loops step by 1/60 s around a two-second cycle and report tracks as items, which
// makes their rates directly comparable.
class BenchGauge : public Component {
public:
    float m_level = 0.0f;
    static void Reflect(TypeBuilder<BenchGauge>& t) { t.Field("m_level", &BenchGauge::m_level); }
};

constexpr int kTracks = 20;
const char* kCurve = R"({ "m_keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 0.7, "value": 3, "inTangent": 2, "outTangent": 2 },
                                      { "time": 1.4, "value": 1 }, { "time": 2, "value": 4, "inTangent": -1 } ] })";

std::string TimelineJson() {
    std::string tracks;
    for (int i = 0; i < kTracks; ++i) {
        if (i) tracks += ",";
        // fmt needs literal braces doubled; the single ones take the track number and then the
        // curve, once per clip. The first clip ends at 1.5 and the second starts at 1, so their
        // 0.5 s eases cover the same overlap.
        tracks += fmt::format(R"({{ "name": "T{}", "kind": "Animation", "component": "BenchGauge", "field": "m_level", "clips": [
            {{ "start": 0, "duration": 1.5, "easeOut": 0.5, "curves": [ {} ] }},
            {{ "start": 1, "duration": 1, "easeIn": 0.5, "curves": [ {} ] }} ] }})", i, kCurve, kCurve);
    }
    return R"({ "duration": 2, "tracks": [ )" + tracks + "] }";
}

void BM_Timeline20Tracks(benchmark::State& state) {
    World world;
    auto* director = world.CreateGameObject("director")->AddComponent<PlayableDirector>();
    std::vector<BenchGauge*> gauges;
    director->SetAsset(TimelineAsset::LoadFromText(TimelineJson(), "bench.json"));
    for (int i = 0; i < kTracks; ++i) {
        auto* go = world.CreateGameObject(fmt::format("g{}", i));
        gauges.push_back(go->AddComponent<BenchGauge>());
        director->SetGenericBinding(fmt::format("T{}", i), go);
    }
    director->m_wrapMode = DirectorWrapMode::Loop;
    director->Play();
    for (auto _ : state) {
        director->Advance(1.0 / 60.0);
        benchmark::DoNotOptimize(gauges[0]->m_level);
    }
    state.SetItemsProcessed(state.iterations() * kTracks);
}
BENCHMARK(BM_Timeline20Tracks);

// Baseline: the same two clips per track, weighted and written by hand.
void BM_Bare20CurveBlends(benchmark::State& state) {
    AnimationCurve curve;
    ReadValue(curve, Json::parse(kCurve), ReadContext("bench"));
    std::vector<float> levels(kTracks, 0.0f);
    double t = 0.0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        if (t > 2.0) t -= 2.0;
        float tf = static_cast<float>(t);
        for (float& level : levels) {
            // In the overlap the two weights sum to 1: at t = 1.25, wa = 0.25 / 0.5 = 0.5 and wb =
            // 0.25 / 0.5 = 0.5. Outside it, min caps the running clip at 1.
            float wa = t < 1.5 ? std::min(1.0f, (1.5f - tf) / 0.5f) : 0.0f;
            float wb = t >= 1.0 ? std::min(1.0f, (tf - 1.0f) / 0.5f) : 0.0f;
            float sum = 0.0f, total = 0.0f;
            if (t < 1.5) { sum += wa * curve.Evaluate(tf); total += wa; }
            if (t >= 1.0) { sum += wb * curve.Evaluate(tf - 1.0f); total += wb; }
            // A total under 1 would keep that share of the old level; with these clips it is 1 up
            // to rounding.
            if (total > 0.0f) level = sum + (1.0f - total) * level;
        }
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetItemsProcessed(state.iterations() * kTracks);
}
BENCHMARK(BM_Bare20CurveBlends);

}  // namespace

ENGINE_REGISTER_COMPONENT(BenchGauge, "BenchGauge")

BENCHMARK_MAIN();
