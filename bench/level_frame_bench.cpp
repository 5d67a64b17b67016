// One frame of the game loop while a story level plays (two skeletal
// characters, the framing camera, the level screen with its choice buttons and
// star counter), headless, beside baselines measured in the same run: an empty
// world's frame with the same offscreen target, and both without drawing. A
// frame at 60 fps has 16.7 ms; see the report of a run for the share taken.
//   taskset -c 0 build/ci/bench/bench_level_frame_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/DataFolder.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "game/app/AppStartup.h"
#include "game/contracts/ILevelLoader.h"
#include "game/screens/level/StartScreenStandIn.h"

namespace {

using namespace engine;

World::Options FixedStep() {
    World::Options options;
    options.fixedDeltaTime = 1.0 / 60.0;
    options.randomSeed = 1;
    return options;
}

// A frame as the windowed player makes it: the tick, then drawing the world
// into the target (the headless player draws only for screenshots).
void Frame(World& world, bool draw) {
    world.Tick();
    if (draw) world.System<Presenter>().Render();
}

// A fresh data folder per world, so that no stored progress hides the stars.
std::filesystem::path FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "level-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
    return pattern;
}

// The level_flow scene with its first level loaded, the level screen pushed
// and the story two seconds in (the intro: both characters walk and talk).
bool StartLevel(World& world, benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DataFolder::Set(FreshDataFolder());
    game::app::AppStartup::BeforeFirstScene(world);
    auto& scenes = world.Scenes();
    scenes.SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
    auto load = scenes.LoadSceneAsync("level_flow");
    for (int frame = 0; frame < 600 && !load->IsDone(); ++frame) world.Tick();
    auto loader = world.GetContainer().TryResolve<game::app::ILevelLoader>();
    for (int frame = 0; frame < 600 && loader && (loader->IsBusy() || !loader->IsLevelLoaded()); ++frame) world.Tick();
    for (int frame = 0; frame < 60; ++frame) world.Tick();  // the start screen's show
    // Loaded again now that the remote rules are in, so that its stars show.
    if (loader) loader->ReloadLevel();
    for (int frame = 0; frame < 600 && loader && (loader->IsBusy() || !loader->IsLevelLoaded()); ++frame) world.Tick();
    game::screens::StartScreenStandIn* start = nullptr;
    for (GameObject* object : world.AllGameObjects())
        if (auto* found = object->GetComponent<game::screens::StartScreenStandIn>()) start = found;
    if (!load->IsDone() || load->Failed() || !loader || !loader->IsLevelLoaded() || !start) {
        state.SkipWithError("the level_flow scene did not load its level");
        return false;
    }
    start->Play();
    for (int frame = 0; frame < 120; ++frame) world.Tick();
    return true;
}

void BM_PlayingLevelFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    World world(FixedStep());
    if (draw) world.System<Presenter>().CreateOffscreen(540, 960);
    if (!StartLevel(world, state)) return;
    if (const char* shot = std::getenv("LEVEL_BENCH_SCREENSHOT"); shot && draw) world.System<Presenter>().Screenshot(shot);
    // The story runs on while measured, up to its first question.
    for (auto _ : state) Frame(world, draw);
    state.SetLabel(draw ? "tick and software draw at 540x960" : "tick only");
}
// 170 frames: from two seconds in to just before the first choice freezes the story.
BENCHMARK(BM_PlayingLevelFrame)->Arg(1)->Arg(0)->Iterations(170)->Unit(benchmark::kMillisecond);

// Baseline: the same frame of a world with nothing in it.
void BM_BaselineEmptyWorldFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    World world(FixedStep());
    if (draw) world.System<Presenter>().CreateOffscreen(540, 960);
    world.Tick();
    for (auto _ : state) Frame(world, draw);
    state.SetLabel(draw ? "tick and software draw at 540x960" : "tick only");
}
BENCHMARK(BM_BaselineEmptyWorldFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
