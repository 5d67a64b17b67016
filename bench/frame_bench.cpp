// The frame loop with a full scene, and scene loading, each beside a baseline
// of the bare work: virtual Update calls over the same number of objects, and
// parsing the same scene file as plain JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

class Drifter : public Component {
public:
    float phase = 0.0f;

protected:
    void Update() override {
        phase += Time::DeltaTime();
        GetTransform()->SetLocalPosition({phase, 0, 0});
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        auto* go = world.CreateGameObject("o");
        go->AddComponent<Drifter>();
        if (i % 4 == 0) go->GetTransform()->SetParent(world.AllGameObjects()[0]->GetTransform());
    }
    world.Tick();
    for (auto _ : state) world.Tick();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(2000);

// Baseline: the same Update calls from a plain vector, no world.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update(float dt) { phase += dt; }
    float phase = 0.0f;
};
void BM_BaselineVirtualUpdates(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(objects.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineVirtualUpdates)->Arg(100)->Arg(2000);

// The demo scene: load, activate, draw one offscreen frame, unload.
void BM_LoadDemoScene(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    world.Scenes().SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
    for (auto _ : state) {
        auto load = world.Scenes().LoadSceneAsync("demo");
        world.Tick();
        if (!load->IsDone() || load->Failed()) state.SkipWithError("the demo scene did not load");
        world.Scenes().UnloadSceneAsync("demo");
        world.Tick();
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LoadDemoScene)->Unit(benchmark::kMicrosecond);

void BM_BaselineParseDemoScene(benchmark::State& state) {
    std::ifstream in(Content::Root() / "scenes" / "demo.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(source));
}
BENCHMARK(BM_BaselineParseDemoScene)->Unit(benchmark::kMicrosecond);

void BM_DrawDemoSceneOffscreen(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    world.Scenes().SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
    auto load = world.Scenes().LoadSceneAsync("demo");
    world.Tick();
    auto& presenter = world.System<Presenter>();
    presenter.CreateOffscreen(1280, 720);
    for (auto _ : state) presenter.Render();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DrawDemoSceneOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
