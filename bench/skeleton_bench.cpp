// Skeleton costs per frame for 1, 10 and 100 characters of 40 bones: world
// transforms, and animation apply (state update + keyed values), each beside
// a baseline doing the bare arithmetic in a plain loop: the same local
// matrices (sin, cos) times the parent's for the transforms, a key search and
// interpolation per bone for the apply.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

using namespace engine::skeleton;

constexpr int Bones = 40;

// A tree of 40 bones (a spine of 8 with four 8-bone limbs), every bone keyed
// with eased rotation over 5 keys.
std::shared_ptr<SkeletonData> Rig() {
    nlohmann::json j;
    j["bones"].push_back({{"name", "b0"}});
    for (int i = 1; i < Bones; ++i) {
        int parent = i < 8 ? i - 1 : (i % 8 == 0 ? 7 - (i / 8) : i - 1);
        j["bones"].push_back({{"name", "b" + std::to_string(i)}, {"parent", "b" + std::to_string(parent)}, {"x", 0.3}, {"rotation", 10}});
    }
    for (int i = 0; i < Bones; ++i) {
        auto& keys = j["animations"]["dance"]["bones"]["b" + std::to_string(i)]["rotate"];
        for (int k = 0; k < 5; ++k) keys.push_back({{"time", k * 0.25}, {"angle", (k % 2) * 20 - 10}, {"curve", {0.45, 0, 0.55, 1}}});
    }
    return SkeletonJson::Read(j.dump(), "bench.json", {});
}

struct Cast {
    std::shared_ptr<SkeletonData> data = Rig();
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<AnimationState>> states;
    explicit Cast(int n) {
        for (int i = 0; i < n; ++i) {
            skeletons.push_back(std::make_unique<Skeleton>(data));
            states.push_back(std::make_unique<AnimationState>(std::make_shared<AnimationStateData>(data)));
            states.back()->SetAnimation(0, "dance", true)->SetTrackTime(0.01f * float(i));
        }
    }
};

void BM_SkeletonWorldTransforms(benchmark::State& state) {
    Cast cast(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (auto& s : cast.skeletons) s->UpdateWorldTransform();
        benchmark::DoNotOptimize(cast.skeletons.back()->Bones().back()->WorldX());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * Bones);
}
BENCHMARK(BM_SkeletonWorldTransforms)->Arg(1)->Arg(10)->Arg(100);

// Baseline: the same local matrices and parent products over flat arrays.
void BM_BaselineMatrixLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto data = Rig();
    std::vector<int> parent;
    for (const auto& b : data->bones) parent.push_back(b.parent);
    std::vector<float> rot(size_t(n) * Bones, 10.0f), world(size_t(n) * Bones * 6);
    for (auto _ : state) {
        for (int c = 0; c < n; ++c) {
            float* w = &world[size_t(c) * Bones * 6];
            for (int i = 0; i < Bones; ++i) {
                float r = rot[size_t(c) * Bones + size_t(i)] * 0.0174533f;
                float la = std::cos(r), lb = std::cos(r + 1.5707963f), lc = std::sin(r), ld = std::sin(r + 1.5707963f);
                float* o = w + i * 6;
                if (parent[size_t(i)] < 0) {
                    o[0] = la, o[1] = lb, o[2] = lc, o[3] = ld, o[4] = 0, o[5] = 0;
                    continue;
                }
                const float* p = w + parent[size_t(i)] * 6;
                o[4] = p[0] * 0.3f + p[4];
                o[5] = p[2] * 0.3f + p[5];
                o[0] = p[0] * la + p[1] * lc;
                o[1] = p[0] * lb + p[1] * ld;
                o[2] = p[2] * la + p[3] * lc;
                o[3] = p[2] * lb + p[3] * ld;
            }
        }
        benchmark::DoNotOptimize(world.data());
    }
    state.SetItemsProcessed(state.iterations() * n * Bones);
}
BENCHMARK(BM_BaselineMatrixLoop)->Arg(1)->Arg(10)->Arg(100);

void BM_SkeletonAnimationApply(benchmark::State& state) {
    Cast cast(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < cast.skeletons.size(); ++i) {
            cast.states[i]->Update(1.0f / 60);
            cast.states[i]->Apply(*cast.skeletons[i]);
        }
        benchmark::DoNotOptimize(cast.skeletons.back()->Bones().back()->rotation);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * Bones);
}
BENCHMARK(BM_SkeletonAnimationApply)->Arg(1)->Arg(10)->Arg(100);

// Baseline: per bone (each at its own time), find the key pair, ease it with
// the same bezier and interpolate into a flat array.
void BM_BaselineKeyLerp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float times[5] = {0, 0.25f, 0.5f, 0.75f, 1.0f}, values[5] = {-10, 10, -10, 10, -10};
    const Curve ease = Curve::Bezier(0.45f, 0, 0.55f, 1);
    std::vector<float> rot(size_t(n) * Bones);
    float t = 0;
    for (auto _ : state) {
        t = std::fmod(t + 1.0f / 60, 1.0f);
        for (int c = 0; c < n; ++c)
            for (int i = 0; i < Bones; ++i) {
                float bt = std::fmod(t + 0.013f * float(c * Bones + i), 1.0f);
                int k = 0;
                while (k < 3 && times[k + 1] <= bt) ++k;
                float f = ease.Evaluate((bt - times[k]) / (times[k + 1] - times[k]));
                rot[size_t(c) * Bones + size_t(i)] = 10 + values[k] + (values[k + 1] - values[k]) * f;
            }
        benchmark::DoNotOptimize(rot.data());
    }
    state.SetItemsProcessed(state.iterations() * n * Bones);
}
BENCHMARK(BM_BaselineKeyLerp)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
