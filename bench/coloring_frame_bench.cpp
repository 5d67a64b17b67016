// The coloring screen as the game ships it (content/scenes/coloring_screen.json
// over the services of content/scenes/coloring.json), measured through its
// public API only:
//   - one whole frame at 540 x 960 with a 1024 or 2048 page open, zoomed in by
//     the opening flight so the number labels show, a reveal running and the
//     highlight cross-fading between two colors: the world's frame (the
//     controller, camera, labels and both animations) plus drawing the screen
//     (the composition of the canvas layers, the labels and the UI);
//   - one tap on a generated page of 4096 regions (64 x 64 cells in 16 colors):
//     the mask lookup, the start of the reveal and the saved progress.
// Each figure stands beside the read-2-write-1 pass over page-sized planes
// timed in the same iterations (Baseline.h). --threads=N (or GAME_THREADS)
// limits the pool; for one core also pin the process (taskset -c 0).
#include <benchmark/benchmark.h>

#include "Baseline.h"
#include "ShippedPage.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/gfx/Graphics.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/album/Book.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/IPainter.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/play/ColoringController.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

using namespace game::coloring;
using bench::ShippedPageOfSize;
using engine::gfx::Color32;
using engine::gfx::Texture2D;

namespace {

constexpr int ScreenW = 540, ScreenH = 960;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped coloring screen in a world of its own, shown with no page yet.
class ColoringScreen {
public:
    ColoringScreen() {
        engine::Log::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>();
        engine::Screen::SetSize(ScreenW, ScreenH);
        world->System<engine::Presenter>().CreateOffscreen(ScreenW, ScreenH);
        auto init = world->System<engine::AssetLoader>().InitializeAsync();
        world->RunUntil([&] { return init->IsDone(); }, 100);
        nlohmann::json services = nlohmann::json::parse(ReadFile(engine::Content::Root() / "scenes" / "coloring.json"));
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& o : services.at("objects"))
            if (o.at("id") != "Launcher") objects.push_back(o);
        services["objects"] = objects;
        engine::SceneLoader::LoadFromText(*world, *world->Scenes().CreateScene("coloring"), services.dump(), "coloring.json");
        engine::SceneLoader::LoadFromText(*world, *world->Scenes().CreateScene("coloring_screen"),
                                          ReadFile(engine::Content::Root() / "scenes" / "coloring_screen.json"),
                                          "coloring_screen.json");
        for (engine::GameObject* go : world->AllGameObjects())
            if (auto* c = go->GetComponent<ColoringController>()) controller = c;
        painter = world->GetContainer().Resolve<IPainter>();
        book = world->GetContainer().Resolve<game::album::Book>();
        world->GetContainer().Resolve<game::IScreenManager>()->Push("Coloring", std::make_shared<game::Request>(), nullptr);
        world->RunFor(0.5);
    }

    // Opens `page` as album page 0 and lets the opening flight end.
    void Open(const std::shared_ptr<const PageData>& page) {
        book->m_pageMetas.at(0).m_blobCount = int(page->AllBlobColors().size());
        controller->SetPage(game::album::PageID(0), page);
        world->RunFor(3.0);
    }

    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world;
    ColoringController* controller = nullptr;
    std::shared_ptr<IPainter> painter;
    std::shared_ptr<game::album::Book> book;
};


// A page of cells x cells square regions on a size x size picture, separated
// by two-pixel lines, in 16 colors. Mask colors take 16 levels per channel
// (1/16 .. 1), far enough apart for the 0.01 color comparison.
std::shared_ptr<const PageData> GridPage(int size, int cells) {
    auto page = std::make_shared<PageData>();
    const int cell = size / cells;
    std::vector<Color32> mask(size_t(size) * size_t(size)), main(mask.size()), lines(mask.size());
    const auto level = [](int v) { return float(v % 16 + 1) / 16.0f; };
    std::vector<BlobGroup> palette(16);
    for (int g = 0; g < 16; ++g)
        palette[size_t(g)].SetRepresentingColor(engine::Color(level(g * 5), level(g * 3 + 7), level(g * 11 + 2), 1));
    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx) {
            const int index = cy * cells + cx;
            const engine::Color maskColor(level(index), level(index / 16), level(index / 256), 1);
            BlobGroup& group = palette[size_t((cx * 7 + cy * 3) % 16)];
            Blob blob;
            blob.SetMaskColor(maskColor);
            blob.SetCenterPosition({(float(cx) + 0.5f) / float(cells), (float(cy) + 0.5f) / float(cells)});
            blob.SetCenterPositionRemoteness(0.5f / float(cells));
            blob.SetAreaSize(1.0f / float(cells * cells));
            group.Blobs().push_back(blob);
            const Color32 m = Color32::FromColor(maskColor), fill = Color32::FromColor(group.RepresentingColor());
            for (int y = cy * cell; y < (cy + 1) * cell; ++y)
                for (int x = cx * cell; x < (cx + 1) * cell; ++x) {
                    const bool line = x - cx * cell < 2 || y - cy * cell < 2;
                    const size_t i = size_t(y) * size_t(size) + size_t(x);
                    mask[i] = line ? Color32{0, 0, 0, 0} : m;
                    main[i] = line ? Color32{20, 20, 20, 255} : fill;
                    lines[i] = line ? Color32{20, 20, 20, 255} : Color32{0, 0, 0, 0};
                }
        }
    const auto texture = [size](const std::vector<Color32>& pixels) {
        auto t = std::make_shared<Texture2D>(size, size);
        t->SetPixels32(pixels);
        return t;
    };
    page->SetMaskTexture(texture(mask));
    page->SetMainTexture(texture(main));
    page->SetLineTexture(texture(lines));
    page->SetPalette(std::move(palette));
    return page;
}

// One frame of play: the world's frame, then the screen drawn. A reveal of a
// mid-sized region is kept running (started again through the painter when it
// ends) and the highlight cross-fades between the first two colors through
// the controller, as a palette tap does.
void BM_ColoringScreenFrame(benchmark::State& state) {
    const int size = int(state.range(0));
    const bool fade = state.range(1) != 0;
    ColoringScreen screen;
    const auto page = ShippedPageOfSize(size);
    screen.Open(page);
    ColoringController& controller = *screen.controller;
    auto& presenter = screen.world->System<engine::Presenter>();
    const Blob& blob = page->Palette()[1].Blobs().front();
    std::shared_ptr<CanvasAnimation> reveal;
    int group = 0;
    int frame = 0;
    std::vector<double> updates, draws;  // the two halves of the frame
    bench::RunBeside(state, size, size, [&] {
        const auto t0 = bench::Clock::now();
        if (!reveal || reveal->IsFinished())
            reveal = screen.painter->PaintBlob(*controller.GetCanvas(), blob.MaskColor(), blob.CenterPosition(), 0.5f);
        reveal->MoveNext();
        // A new color every 40 frames: the cross-fade runs most of the time
        // (with the second argument 0 the highlight stays still, for comparison).
        if (fade && ++frame % 40 == 0) controller.SelectColor(page->Palette()[size_t(++group % 2)]);
        screen.world->Tick();
        const auto t1 = bench::Clock::now();
        presenter.Render();
        updates.push_back(bench::Seconds(t0, t1));
        draws.push_back(bench::Seconds(t1, bench::Clock::now()));
    });
    state.counters["update_ms"] = bench::Median(updates) * 1e3;
    state.counters["draw_ms"] = bench::Median(draws) * 1e3;
    state.counters["frame_of_60fps"] = state.counters["ms"] / (1000.0 / 60.0);
}

// One tap on a clean region of the selected color of a 4096-region page.
// Between taps (untimed) the reveal is finished; the page is reopened blank
// before the last color runs out, so no tap starts the win.
void BM_TapOn4096RegionPage(benchmark::State& state) {
    constexpr int Size = 2048, Cells = 64;
    static const auto page = GridPage(Size, Cells);
    ColoringScreen screen;
    screen.Open(page);
    ColoringController& controller = *screen.controller;
    bench::Planes planes(Size, Size);
    std::vector<double> taps, base;
    std::map<const BlobGroup*, size_t> next;  // blobs are tapped in list order
    int painted = 0;
    bool tapFirst = true;
    for (auto _ : state) {
        if (painted > Cells * Cells - 300) {
            controller.ResetLevel();
            next.clear();
            painted = 0;
        }
        const BlobGroup* group = controller.SelectedGroup();
        const Blob& blob = group->Blobs()[next[group]++];
        const auto tap = [&] { controller.TryPaint(blob.CenterPosition()); };
        auto t0 = bench::Clock::now();
        if (tapFirst) tap(); else planes.ReadTwoWriteOne();
        auto t1 = bench::Clock::now();
        if (tapFirst) planes.ReadTwoWriteOne(); else tap();
        auto t2 = bench::Clock::now();
        taps.push_back(tapFirst ? bench::Seconds(t0, t1) : bench::Seconds(t1, t2));
        base.push_back(tapFirst ? bench::Seconds(t1, t2) : bench::Seconds(t0, t1));
        tapFirst = !tapFirst;
        ++painted;
        controller.FinishAnimations();
    }
    if (painted > 0 && controller.Tracker().IsCompleted()) state.SkipWithError("a tap started the win");
    const double k = bench::Median(taps), b = bench::Median(base);
    state.counters["ms"] = k * 1e3;
    state.counters["r2w1_ms"] = b * 1e3;
    state.counters["x_r2w1"] = k / b;
    state.counters["frame_of_60fps"] = k * 1e3 / (1000.0 / 60.0);
}

}  // namespace

BENCHMARK(BM_ColoringScreenFrame)->Args({1024, 1})->Args({2048, 1})->Args({2048, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TapOn4096RegionPage)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCH_MAIN_WITH_THREADS()
