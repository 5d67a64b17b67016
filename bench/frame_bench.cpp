// The frame loop with a full scene, scene loading, and drawing frames, each
// beside a baseline of the bare work measured in the same run: virtual Update
// calls over the same number of objects, parsing the same scene file as plain
// JSON, and, for frames, the cheapest full frame the same target can show
// (one picture over the whole target in plain SDL, then present or read back)
// and the floor under that (clear and present only).
//
// Window frames need a display (run under `xvfb-run -a -s "-screen 0
// 1920x1920x24"` here); without one they are skipped. Each window frame is a
// whole World::Tick with vsync off (updates, drawing, SDL_RenderPresent).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/DataFolder.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/AppStartup.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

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

// ---- Drawing frames -------------------------------------------------------

// "start" is the start screen the way a player reaches it: the main scene,
// which loads the menus over it, after its loading screen. "coloring" is a
// page open on the coloring screen, its palette and labels shown.
const char* const Scenes[] = {"demo", "story_demo", "start", "coloring"};
const char* SceneToLoad(const std::string& name) { return name == "start" ? "main" : name.c_str(); }
struct Size {
    int w, h;
};
const Size Sizes[] = {{1280, 720}, {1080, 1920}};

// The baseline frame in plain SDL, with no world: one 512 x 512 picture
// stretched over the whole target by one SDL_RenderGeometry, then shown
// (window) or read back (offscreen).
class BaselineTarget {
public:
    // A window with the renderer the presenter would pick, or (window false) an
    // offscreen software target.
    BaselineTarget(Size size, bool window) : size_(size) {
        if (window) {
            window_ = SDL_CreateWindow("frame bench baseline", 0, 0, size.w, size.h, 0);
            if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
        if (!renderer_) return;
        std::vector<uint32_t> pixels(512 * 512, 0xff2878c8u);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 512, 512);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), 512 * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        readBack_.resize(size_t(size.w) * size_t(size.h));
    }
    ~BaselineTarget() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Ok() const { return texture_ != nullptr; }
    // With `picture` false: only the clear and the present (or read-back), the
    // floor of any frame on this target.
    void Frame(bool picture = true) {
        const float w = float(size_.w), h = float(size_.h);
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex v[4] = {{{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{w, h}, white, {1, 1}}, {{0, h}, white, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (picture) SDL_RenderGeometry(renderer_, texture_, v, 4, indices, 6);
        if (window_) {
            SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, readBack_.data(), size_.w * 4);
            benchmark::DoNotOptimize(readBack_.data());
        }
    }

private:
    Size size_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint32_t> readBack_;
};

// Frames from loading the main scene to the start screen shown whole (past
// the loading screen and the fade-in).
constexpr int StartTicks = 600;

// A world with the game's services and one scene of the build list loaded.
std::unique_ptr<World> SceneWorld(const std::string& scene, benchmark::State& state) {
    World::Options options;
    options.fixedDeltaTime = 1.0 / 60.0;
    options.randomSeed = 7;
    auto world = std::make_unique<World>(options);
    DataFolder::Set(std::filesystem::temp_directory_path() / "frame-bench-data");
    game::app::AppStartup::BeforeFirstScene(*world);
    world->Scenes().SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
    auto load = world->Scenes().LoadSceneAsync(SceneToLoad(scene));
    for (int i = 0; i < 600 && !load->IsDone(); ++i) world->Tick();
    if (!load->IsDone() || load->Failed()) state.SkipWithError(("scene " + scene + " did not load").c_str());
    if (scene == "start" || scene == "coloring")
        for (int i = 0; i < StartTicks; ++i) world->Tick();
    return world;
}

// What the presenter did in its last frame, for a benchmark's label.
std::string DrawCounts(Presenter& presenter) {
    return std::to_string(presenter.DrawnTriangleCount()) + " triangles, " + std::to_string(presenter.GeometryCallCount()) +
           " calls, " + std::to_string(presenter.CulledCommandCount()) + " culled, " +
           std::to_string(presenter.UploadedRowCount()) + " rows uploaded";
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each iteration: `untimed`, then `frame` timed, then the baseline frame and
// its floor (clear and present alone) timed beside it; the averages and the
// ratio go to the counters, `label` to the label.
template <class Untimed, class Frame>
void TimeFrames(benchmark::State& state, BaselineTarget& baseline, const Untimed& untimed, const Frame& frame,
                const std::function<std::string()>& label) {
    double frameMs = 0, baselineMs = 0, floorMs = 0;
    for (auto _ : state) {
        untimed();
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        baseline.Frame();
        const auto t2 = Clock::now();
        baseline.Frame(false);
        const auto t3 = Clock::now();
        frameMs += Ms(t1 - t0);
        baselineMs += Ms(t2 - t1);
        floorMs += Ms(t3 - t2);
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = frameMs / n;
    state.counters["baseline_ms"] = baselineMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["x_baseline"] = baselineMs > 0 ? frameMs / baselineMs : 0.0;
    state.counters["budget_pct"] = 100.0 * (frameMs / n) / (1000.0 / 60.0);
    state.SetLabel(label());
}

// A desktop frame: the scene ticking in a window (updates, drawing, present),
// and in the same iteration the baseline frame in a window of the same size.
void BM_WindowFrame(benchmark::State& state, const char* scene, Size size, bool culling) {
    Log::SetConsoleEnabled(false);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run under xvfb-run");
        Log::SetConsoleEnabled(true);
        return;
    }
    {
        std::unique_ptr<World> world = SceneWorld(scene, state);
        auto& presenter = world->System<Presenter>();
        presenter.SetCulling(culling);
        BaselineTarget baseline(size, true);
        try {
            presenter.OpenWindow("frame bench", size.w, size.h, false);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        if (!baseline.Ok()) state.SkipWithError("no baseline window");
        for (int i = 0; i < 10 && !state.error_occurred(); ++i) {
            world->Tick();
            baseline.Frame();
        }
        TimeFrames(
            state, baseline, [] {}, [&] { world->Tick(); },
            [&] { return presenter.RendererName() + ", " + DrawCounts(presenter); });
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log::SetConsoleEnabled(true);
}

// A headless frame drawn for a screenshot (SDL's software renderer into
// memory, then read back), beside the baseline frame drawn and read the same way.
void BM_HeadlessFrame(benchmark::State& state, const char* scene, Size size, bool culling) {
    Log::SetConsoleEnabled(false);
    std::unique_ptr<World> world = SceneWorld(scene, state);
    auto& presenter = world->System<Presenter>();
    presenter.CreateOffscreen(size.w, size.h);
    presenter.SetCulling(culling);
    BaselineTarget baseline(size, false);
    if (!baseline.Ok()) state.SkipWithError("no baseline target");
    for (int i = 0; i < 10; ++i) world->Tick();
    TimeFrames(
        state, baseline, [&] { world->Tick(); }, [&] { benchmark::DoNotOptimize(presenter.Capture()); },
        [&] { return DrawCounts(presenter); });
    Log::SetConsoleEnabled(true);
}

// Each frame twice in the same run: as drawn ("culled") and with the
// presenter's culling off ("whole"), what drawing every command would cost.
int RegisterFrames() {
    for (const char* scene : Scenes)
        for (const Size size : Sizes)
            for (const bool culling : {true, false}) {
                const std::string suffix = std::string(scene) + "/" + std::to_string(size.w) + "x" +
                                           std::to_string(size.h) + (culling ? "/culled" : "/whole");
                benchmark::RegisterBenchmark(("BM_WindowFrame/" + suffix).c_str(), BM_WindowFrame, scene, size, culling)
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(1.0);
            }
    for (const char* scene : Scenes)
        for (const bool culling : {true, false})
            benchmark::RegisterBenchmark(
                ("BM_HeadlessFrame/" + std::string(scene) + "/1080x1920" + (culling ? "/culled" : "/whole")).c_str(),
                BM_HeadlessFrame, scene, Size{1080, 1920}, culling)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
    return 0;
}
const int registered = RegisterFrames();

}  // namespace

BENCHMARK_MAIN();
