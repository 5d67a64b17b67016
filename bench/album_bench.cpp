// The album of a thousand pages (a book generated here, every entry one of the
// shipped pages):
//   BM_OpenAlbum          creating the album's list (a button per page, the page
//                         source, the first repaint and layout), beside
//   Baseline_OpenButtons  cloning the same button a thousand times with nothing
//                         else: what the UI objects alone cost.
//   BM_OpenAlbumAtItsLastPage  the same, opened scrolled to the last page (as
//                         the gift unboxing may ask).
//   BM_ScrollWhilePreviewsLoad  scrolling the album from top to bottom while
//                         the previews fill in (pages loading on workers, one
//                         picture a frame); mean, worst and 99th-percentile
//                         frame, beside
//   Baseline_ScrollIdle   the same scroll once every preview is in.
// And a preview's PNG round trip (256 x 512, as the album writes snapshots):
//   BM_PreviewEncode / BM_PreviewDecode       the engine's (libspng), beside
//   Baseline_LibpngEncode / Baseline_LibpngDecode  libpng's simplified API.
// Opening must stay below a frame (16.7 ms) and so must every scrolling frame.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/gfx/Png.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/render/Screen.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/album/Book.h"
#include "game/album/LevelButton.h"
#include "game/album/LevelList.h"
#include "game/album/PreviewBuilder.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/PainterShaders.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/screens/ScreenManagerImpl.h"
#include "game/screens/ScreenReferenceLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::album::Book;
using game::album::LevelButton;
using game::album::LevelList;
using game::album::PageID;

constexpr int PageCount = 1000;

class NoAdverts : public game::IAdsSupplier {
public:
    bool WasRewardSkipped() const override { return true; }
    bool IsRewardReady(const std::string&) override { return false; }
    engine::Routine PlayReward(std::string) override { co_return; }
    void PlayInterstitial(const std::string&, std::function<void()> callback) override {
        if (callback) callback();
    }
    engine::Routine PlayInterstitial(std::string) override { co_return; }
    bool IsInterstitialReady(const std::string&) override { return false; }
};

// Every page open from level 0 (the last unlocked index is 1000).
class OpenProgress : public game::progress::IStoreUserProgress {
public:
    using LevelID = game::app::LevelID;
    using Story = game::app::Story;
    LevelID GetLastUnlocked(Story story) const override { return LevelID(story, PageCount); }
    Story GetLastPlayedStory() const override { return Story::None; }
    bool RatedUs() const override { return false; }
    void SetRatedUs(bool) override {}
    bool ColoringTutorialCompleted() const override { return true; }
    void SetColoringTutorialCompleted(bool) override {}
    int32_t LastSeenPagesCount() const override { return 0; }
    void SetLastSeenPagesCount(int32_t) override {}
    bool GameCompleted() const override { return false; }
    const std::vector<PageID>& OpenedGifts() const override { return opened; }
    bool IsUnlocked(const LevelID&) const override { return true; }
    bool IsUnlocked(Story) const override { return true; }
    bool IsUnlocked(const PageID&) const override { return true; }
    void Unlock(const LevelID&) override {}
    void Unlock(Story) override {}
    void Unlock(const PageID&) override {}
    void OpenGift(const PageID& page) override { opened.push_back(page); }
    void UnlockAll() override {}
    void ResetProgress() override {}
    bool IsTrialPeriod() const override { return false; }

private:
    std::vector<PageID> opened;
};

std::shared_ptr<Book> ThousandPages() {
    const auto shipped = Book::Load(engine::Content::Root() / Book::DefaultKey);
    auto book = std::make_shared<Book>();
    for (int i = 0; i < PageCount; ++i) {
        const auto& from = shipped->GetPageMetadata(PageID(i % shipped->PageCount()));
        game::album::PageMetadata meta(from.PageReference().AssetGUID());
        meta.m_blobCount = from.m_blobCount;
        meta.m_unlockLevel = i % 7;
        meta.m_rewarded = false;
        book->m_pageMetas.push_back(meta);
    }
    return book;
}

template <typename T>
T* Add(engine::GameObject* o) {
    return o->AddComponent<T>();
}

engine::GameObject* Child(engine::World& world, engine::GameObject* parent, const char* name) {
    engine::GameObject* o = world.CreateGameObject(name);
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    Add<engine::RectTransform>(o)->StretchToParent();
    return o;
}

// A world with the album's services, a phone-sized canvas and a page button template.
struct AlbumWorld {
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GameObject* screen = nullptr;
    engine::GameObject* content = nullptr;
    LevelButton* buttonTemplate = nullptr;
    engine::ScrollRect* scroll = nullptr;

    AlbumWorld() {
        engine::Screen::SetSize(540, 960);  // a phone held upright
        // The game's loader is ready long before the album opens.
        auto& loader = world->System<engine::AssetLoader>();
        auto init = loader.InitializeAsync();
        world->RunUntil([&] {
            loader.WaitForWorkers();
            return init->IsDone();
        }, 100);
        game::ads::Orvek::gameConfig();  // and so are the SDK
        engine::Prefs::GetInt("LastUnlocked", 0);  // and the preferences store
        auto& c = world->GetContainer();
        c.BindInstance(ThousandPages());
        c.BindInstance<game::coloring::IPainter>(
            std::make_shared<game::coloring::Painter>(game::coloring::PainterShaders::Default()));
        c.BindInstance<game::IAdsSupplier>(std::make_shared<NoAdverts>());
        c.BindInstance<game::progress::IStoreUserProgress>(std::make_shared<OpenProgress>());
        c.BindSelfAndInterfaces<game::screens::ScreenManagerImpl, game::IScreenManager>().AsSingle();
        c.BindSelfAndInterfaces<game::screens::ScreenReferenceLibrary, game::IScreenReferences>().AsSingle();

        engine::GameObject* canvas = world->CreateGameObject("Canvas");
        Add<engine::RectTransform>(canvas)->SetSizeDelta({540, 960});
        Add<engine::Canvas>(canvas);
        screen = Child(*world, canvas, "Album");
        engine::GameObject* view = Child(*world, screen, "Scroll");
        // The content as the album screen has it: along the view's top, as tall as its grid.
        content = Child(*world, view, "Content");
        auto* contentRect = content->GetComponent<engine::RectTransform>();
        contentRect->SetAnchorMin({0, 1});
        contentRect->SetAnchorMax({1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({0, 0});
        Add<engine::ContentSizeFitter>(content)->m_verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* grid = Add<engine::GridLayoutGroup>(content);
        grid->m_cellSize = {150, 196};
        grid->m_spacing = {20, 24};
        grid->m_padding = {20, 20, 28, 40};
        scroll = Add<engine::ScrollRect>(view);
        scroll->m_content = content->GetComponent<engine::RectTransform>();
        scroll->m_horizontal = false;

        engine::GameObject* button = Child(*world, screen, "PageTemplate");
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({150, 196});
        Add<engine::Image>(button);
        auto* clickable = Add<engine::Button>(button);
        engine::GameObject* picture = Child(*world, button, "Picture");
        auto* image = Add<engine::Image>(picture);
        engine::GameObject* lines = Child(*world, button, "Lines");
        auto* raw = Add<engine::RawImage>(lines);
        engine::GameObject* label = Child(*world, button, "UnlockText");
        auto* text = Add<engine::Text>(label);
        button->SetActive(false);
        buttonTemplate = Add<LevelButton>(button);
        buttonTemplate->m_button = clickable;
        buttonTemplate->m_image = image;
        buttonTemplate->m_lines = raw;
        buttonTemplate->m_unlockLevel = text;
    }

    // With a focus, as the album screen's request opens it (scrolled to that page).
    LevelList* Open(int focus = -1) {
        screen->SetActive(false);
        auto* list = Add<LevelList>(screen);
        list->m_scrollRect = scroll;
        list->m_contentPanel = content->GetComponent<engine::RectTransform>();
        list->m_buttonTemplate = buttonTemplate;
        screen->SetActive(true);
        list->RepaintPreview();
        if (focus >= 0) {
            auto request = std::make_shared<game::album::AlbumRequest>();
            request->FocusOnPage = focus;
            list->OnRequest(request);
        }
        engine::Canvas::ForceUpdateCanvases(*world);
        return list;
    }
};

void BM_OpenAlbum(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto album = std::make_unique<AlbumWorld>();
        state.ResumeTiming();
        LevelList* list = album->Open();
        benchmark::DoNotOptimize(list);
        state.PauseTiming();
        album.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAlbum)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenAlbumAtItsLastPage(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto album = std::make_unique<AlbumWorld>();
        state.ResumeTiming();
        LevelList* list = album->Open(PageCount - 1);
        benchmark::DoNotOptimize(list);
        state.PauseTiming();
        album.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAlbumAtItsLastPage)->Unit(benchmark::kMillisecond)->Iterations(5);

void Baseline_OpenButtons(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto album = std::make_unique<AlbumWorld>();
        state.ResumeTiming();
        for (int i = 0; i < PageCount; ++i) {
            engine::GameObject* clone = engine::Instantiate(album->buttonTemplate->GetGameObject(), album->content->GetTransform());
            clone->SetActive(true);
        }
        engine::Canvas::ForceUpdateCanvases(*album->world);
        state.PauseTiming();
        album.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Baseline_OpenButtons)->Unit(benchmark::kMillisecond)->Iterations(5);

// The album scrolled from its top to its bottom, a frame at a time, each frame
// timed; `loading` keeps the previews coming in. The mean is the benchmark's
// time; the worst and the 99th-percentile frame are counters (a frame budget
// is about the slow frames, not the mean).
constexpr int ScrollFrames = 1200;
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Scroll(benchmark::State& state, bool loading) {
    AlbumWorld album;
    LevelList* list = album.Open();
    auto& loader = album.world->System<engine::AssetLoader>();
    if (!loading) {
        album.world->RunUntil([&] {
            loader.WaitForWorkers();
            return !list->Previews().IsRunning();
        }, 100000);
    }
    auto* content = album.content->GetComponent<engine::RectTransform>();
    auto* view = album.scroll->GetGameObject()->GetComponent<engine::RectTransform>();
    // The whole album's height in the grid of AlbumWorld (three columns at 540 wide),
    // reached a hundred frames before the end: a brisk fling's pace.
    const int rows = (PageCount + 2) / 3;
    const float bottom = 28.0f + 40.0f + float(rows) * (196.0f + 24.0f) - 24.0f - view->Size().y;
    const float step = bottom / float(ScrollFrames - 100);
    // Wall time per frame, and the main thread's own CPU time: pinned to few cores,
    // the workers decoding pages take the main thread's core now and then.
    std::vector<double> frames, ownFrames;
    frames.reserve(ScrollFrames);
    ownFrames.reserve(ScrollFrames);
    float y = 0;
    for (auto _ : state) {
        // Never past what the content holds this frame.
        y = std::min(y + step, std::max(0.0f, content->Size().y - view->Size().y));
        content->SetAnchoredPosition({0, y});
        const double ownStart = ThreadSeconds();
        const auto start = Clock::now();
        album.world->Tick();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        frames.push_back(seconds);
        ownFrames.push_back(ThreadSeconds() - ownStart);
        state.SetIterationTime(seconds);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(ownFrames.begin(), ownFrames.end());
    state.counters["worst_frame_ms"] = frames.back() * 1000.0;
    state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100] * 1000.0;
    state.counters["worst_own_cpu_ms"] = ownFrames.back() * 1000.0;
    state.counters["p99_own_cpu_ms"] = ownFrames[ownFrames.size() * 99 / 100] * 1000.0;
    state.counters["reached_px"] = double(y);
    state.counters["bottom_px"] = double(bottom);
    state.counters["queued_previews"] = double(list->Previews().QueueLength());
}

void BM_ScrollWhilePreviewsLoad(benchmark::State& state) { Scroll(state, true); }
void Baseline_ScrollIdle(benchmark::State& state) { Scroll(state, false); }
BENCHMARK(BM_ScrollWhilePreviewsLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ScrollFrames);
BENCHMARK(Baseline_ScrollIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ScrollFrames);

// ---- A preview's PNG round trip ------------------------------------------------------------

engine::gfx::Texture2D PreviewPicture() {
    // A painted page: flat regions with soft edges, as the canvas renders them.
    engine::gfx::Texture2D t(256, 512);
    std::mt19937 random(7);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x) {
            const int region = (x / 40) * 13 + (y / 56) * 7;
            const uint8_t edge = (x % 40 == 0 || y % 56 == 0) ? 0 : 255;
            t.SetPixel32(x, y, {uint8_t(region * 37 & edge), uint8_t(region * 91 & edge), uint8_t(region * 53 & edge), 255});
        }
    return t;
}

void BM_PreviewEncode(benchmark::State& state) {
    const auto picture = PreviewPicture();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = engine::gfx::Png::Encode(picture, {.compressionLevel = 1, .dropOpaqueAlpha = true});
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PreviewEncode)->Unit(benchmark::kMicrosecond);

// libpng doing the same: RGB (the picture is opaque), top row first; its simplified
// API keeps its own compression settings (the engine writes previews at level 1).
std::vector<uint8_t> LibpngEncode(const engine::gfx::Texture2D& picture) {
    std::vector<uint8_t> rgb(size_t(256) * 512 * 3);
    for (int y = 0; y < 512; ++y) {
        const auto* row = picture.Row(511 - y);
        for (int x = 0; x < 256; ++x) std::memcpy(&rgb[(size_t(y) * 256 + size_t(x)) * 3], &row[x], 3);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 256;
    image.height = 512;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

void Baseline_LibpngEncode(benchmark::State& state) {
    const auto picture = PreviewPicture();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = LibpngEncode(picture);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(Baseline_LibpngEncode)->Unit(benchmark::kMicrosecond);

void BM_PreviewDecode(benchmark::State& state) {
    const auto png = engine::gfx::Png::Encode(PreviewPicture(), {.compressionLevel = 1, .dropOpaqueAlpha = true});
    for (auto _ : state) {
        auto picture = engine::gfx::Png::Decode(png);
        benchmark::DoNotOptimize(picture.Row(0));
    }
}
BENCHMARK(BM_PreviewDecode)->Unit(benchmark::kMicrosecond);

void Baseline_LibpngDecode(benchmark::State& state) {
    // The same file, decoded to RGBA as the engine does.
    const auto png = engine::gfx::Png::Encode(PreviewPicture(), {.compressionLevel = 1, .dropOpaqueAlpha = true});
    std::vector<uint8_t> pixels(size_t(256) * 512 * 4);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(Baseline_LibpngDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
