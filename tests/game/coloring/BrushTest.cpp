/*
 * Checks the painter's animations from the bottom up: first the timed routine that turns game time
 * into progress from 0 to 1, then the canvas slot that steps one routine at a time, then the
 * reveals, batch fills and highlights built on them. Starting an animation returns a slot, which
 * is advanced by MoveNext(), by a driver routine in the world, or to its end by FinishAnimation().
 * Results are read back as pixels of a 16 by 16 page with regions A, B and C, and the canvas
 * version shows how many updates were made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/BaseBrush.h"
#include "game/coloring/engine/PainterKernels.h"
#include "support/PainterTestSupport.h"

using namespace game::coloring;
using namespace testing_support;
using engine::Color;
using engine::LogLevel;

namespace {

// ---- The timed routine ---------------------------------------------------------------

class AnimateTest : public ::testing::Test {
protected:
    // Animate() is not handed this world, yet its progress follows this world's clock, so the
    // world must exist while a routine is stepped.
    engine::World world;
    std::vector<float> updates;
    // The callback holds a pointer to the fixture, so the routine must not be stepped after the
    // test ends.
    std::function<void(float)> Record() {
        return [this](float p) { updates.push_back(p); };
    }
};

TEST_F(AnimateTest, ProgressFollowsGameTimeAndEndsWithOne) {
    engine::Routine routine = BaseBrush::Animate(Record(), 0.05f);
    EXPECT_TRUE(routine.MoveNext()) << "the first step only notes the start";
    EXPECT_TRUE(updates.empty());
    // The routine is stepped before the clock moves, so the first update is 0. The next ones are
    // near 0.33 and 0.67, since a frame is 1/60 s of 0.05 s, and the limit of ten frames stops a
    // routine that never ends.
    for (int frame = 0; frame < 10 && routine.MoveNext(); ++frame) world.Tick();  // 1/60 s per frame
    ASSERT_GE(updates.size(), 3u);
    EXPECT_FLOAT_EQ(updates[0], 0.0f);
    EXPECT_NEAR(updates[1], (1.0f / 60.0f) / 0.05f, 1e-3f);
    for (size_t i = 1; i < updates.size(); ++i) EXPECT_GT(updates[i], updates[i - 1]);
    EXPECT_EQ(updates.back(), 1.0f);
    // The closing 1 comes from the step that returns false. It must arrive once only, because
    // every update makes the caller draw again.
    EXPECT_EQ(std::count(updates.begin(), updates.end(), 1.0f), 1);
    EXPECT_FALSE(routine.MoveNext());
}

TEST_F(AnimateTest, ATimeAlreadyPastItsEndDeliversOneAtOnce) {
    engine::Routine routine = BaseBrush::Animate(Record(), 0.1f);
    routine.MoveNext();
    // 0.5 s is well past the 0.1 s duration, so no value in between is delivered and progress is
    // not allowed to exceed 1.
    world.RunFor(0.5);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(updates, std::vector<float>{1.0f});
}

TEST_F(AnimateTest, ForceFinishDeliversExactlyOneFinalUpdate) {
    engine::Routine routine = BaseBrush::Animate(Record(), 10.0f);
    // The flag is static and so shared by all routines. It does not skip the first step, which
    // still only notes the start; the second step delivers 1 and ends, ten seconds early.
    BaseBrush::ForceFinish = true;
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext());
    // Must be cleared again, or routines in later tests would end early too.
    BaseBrush::ForceFinish = false;
    EXPECT_EQ(updates, std::vector<float>{1.0f});
}

TEST_F(AnimateTest, AZeroDurationStaysAtZeroUntilForced) {
    // Zero does not mean instant: each step after the first delivers 0 and the routine goes on. A
    // caller that wants the end state has to force it.
    engine::Routine routine = BaseBrush::Animate(Record(), 0.0f);
    routine.MoveNext();
    world.Tick();
    EXPECT_TRUE(routine.MoveNext());
    world.Tick();
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(updates, (std::vector<float>{0.0f, 0.0f}));
}

// ---- Canvas animation slots ------------------------------------------------------------

TEST_F(AnimateTest, SlotStepsItsRoutineAndKeepsItsMaterial) {
    CanvasAnimation slot;
    EXPECT_TRUE(slot.IsFinished());
    EXPECT_FALSE(slot.MoveNext()) << "an empty slot is finished after one step";

    // The slot owns one material and changes its shader on request, so pointers to the material
    // stay valid across different animations.
    const auto& material = slot.GetMaterial(PainterKernels::Animated());
    const auto* first = material.get();
    EXPECT_EQ(slot.GetMaterial(PainterKernels::AnimatedAll()).get(), first) << "re-pointed, not remade";
    EXPECT_EQ(first->GetShader(), PainterKernels::AnimatedAll());

    // Starting only stores the routine. IsFinished() changes in MoveNext(), so a slot that was
    // never stepped still reports finished.
    slot.StartAnimation(BaseBrush::Animate(Record(), 0.01f));
    EXPECT_TRUE(slot.IsFinished()) << "unchanged until the first step";
    EXPECT_TRUE(slot.MoveNext());
    EXPECT_FALSE(slot.IsFinished());
    // One frame, about 0.0167 s, is longer than the 0.01 s duration, so the next step is the last.
    world.Tick();
    EXPECT_FALSE(slot.MoveNext());
    EXPECT_TRUE(slot.IsFinished());
    EXPECT_THROW(slot.Reset(), engine::NotImplementedException);
}

// ---- Painting ----------------------------------------------------------------------------

class BrushTest : public PainterTest {};

TEST_F(BrushTest, FinishingAFreshRevealPaintsTheWholeRegionWithOneUpdate) {
    const auto canvas = NewCanvas();
    const int before = canvas->Version();
    const auto slot = painter.PaintBlob(*canvas, MaskColorOf('C'), {0.6f, 0.9f}, 0.4f);
    EXPECT_EQ(slot, canvas->ColorAnimation());
    // The slot has not been stepped yet, so finishing takes it through the start step and the
    // final one. Only the final one draws, hence the single version step below.
    painter.FinishAnimation(slot);
    EXPECT_TRUE(slot->IsFinished());
    EXPECT_EQ(canvas->Version(), before + 1);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("C"));
}

TEST_F(BrushTest, RevealGrowsFromTheTapWithinTheRegionOnly) {
    const auto canvas = NewCanvas();
    // The color sampled at the tap lies a little off the stored mask color.
    const Color tapped = MaskColorOf('A') + Color(0.006f, -0.006f, 0.0f, 0.0f);
    const auto slot = painter.PaintBlob(*canvas, tapped, {0.125f, 0.125f}, 1.0f);  // tap at pixel (2, 2)
    std::vector<int> painted;
    // Notes the start time before the first tick, so that the first sample lies one frame into the
    // reveal.
    slot->MoveNext();
    while (true) {
        world->Tick();
        const bool running = slot->MoveNext();
        // The page has 256 pixels and unpainted ones are fully clear, so the difference is the
        // painted count.
        painted.push_back(256 - CountEqual(*canvas->ColorTexture(), {}));
        const std::string map = PaintedMap(*canvas->ColorTexture());
        // Any other letter in the map would mean that paint has left region A.
        EXPECT_EQ(map.find_first_not_of("A.\n"), std::string::npos) << map;
        // The tenth sample is taken about 10/60 s into a reveal of 1 s.
        if (painted.size() == 10) {
            // Early on: near the tap, not yet at the far corner of A.
            EXPECT_EQ(PixelOf(*canvas->ColorTexture(), 2, 2), MainAt(2, 2));
            EXPECT_EQ(PixelOf(*canvas->ColorTexture(), 7, 15), Color32{});
        }
        // Tested after sampling, so that the final, complete picture is in the list too.
        if (!running) break;
    }
    // One second at 60 frames gives about 60 samples; far fewer would mean the reveal jumped
    // instead of growing.
    ASSERT_GT(painted.size(), 20u);
    for (size_t i = 1; i < painted.size(); ++i) EXPECT_GE(painted[i], painted[i - 1]) << "what was revealed stays";
    EXPECT_LT(painted[0], 8) << "starts at the tap";
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("A"));
}

TEST_F(BrushTest, RevealMatchesTheMaskColorWithinTheTolerance) {
    // The distance is Euclidean over all four channels, not per channel.
    struct Case {
        Color offset;
        const char* expected;
    };
    // The cases close in on the limit from both sides: 0.009 still matches, while three channels
    // off by 0.006 give 0.006 * sqrt(3) = 0.0104 and do not.
    const Case cases[] = {
        {{0, 0, 0.009f, 0}, "B"},
        {{0, 0, 0.011f, 0}, ""},
        {{0.006f, -0.006f, 0, 0}, "B"},       // 0.0085 in all
        {{0.006f, -0.006f, 0.006f, 0}, ""},   // 0.0104 in all, each channel inside
        {{0, 0, 0, -0.011f}, ""},             // alpha counts too
    };
    for (const Case& c : cases) {
        // A new canvas for each case, since paint from an earlier match would otherwise remain.
        const auto canvas = NewCanvas();
        painter.FinishAnimation(painter.PaintBlob(*canvas, MaskColorOf('B') + c.offset, {0.9f, 0.1f}, 1.0f));
        EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf(c.expected))
            << c.offset.r << " " << c.offset.g << " " << c.offset.b << " " << c.offset.a;
    }
}

TEST_F(BrushTest, RevealAllCoversThePageFromTheFocus) {
    const auto canvas = NewCanvas();
    // No mask color is given: the reveal spreads over all regions, starting at the corner with
    // pixel (15, 15).
    const auto slot = painter.PaintAllBlobs(*canvas, {1.0f, 1.0f}, 1.0f);
    slot->MoveNext();
    world->RunFor(0.3);
    slot->MoveNext();
    EXPECT_EQ(PixelOf(*canvas->ColorTexture(), 15, 15), MainAt(15, 15));
    EXPECT_EQ(PixelOf(*canvas->ColorTexture(), 0, 0), Color32{}) << "the far corner comes last";
    painter.FinishAnimation(slot);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("ABC"));
}

TEST_F(BrushTest, StartingOnAnUnfinishedSlotLogsAndReplacesTheRoutine) {
    const auto canvas = NewCanvas();
    const auto first = painter.PaintBlob(*canvas, MaskColorOf('B'), {0.75f, 0.25f}, 1.0f);
    // This step is needed for the error below: until it is stepped, the slot reports finished and
    // would be replaced silently.
    first->MoveNext();
    ASSERT_FALSE(first->IsFinished());
    engine::ScopedLogCapture cap;
    // A canvas has one color slot, so the second reveal gets the same slot although it paints
    // another region. The old routine is dropped, not completed, which is why B stays unpainted.
    const auto second = painter.PaintBlob(*canvas, MaskColorOf('C'), {0.75f, 0.75f}, 1.0f);
    EXPECT_EQ(first, second);
    ASSERT_EQ(cap->Entries().size(), 1u);
    EXPECT_EQ(cap->Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(cap->Entries()[0].line,
              "[CanvasAnimation] Started new animation on top of unfinished one. Call IPainter.FinishAnimation() before "
              "starting new animation.");
    painter.FinishAnimation(second);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("C")) << "the first reveal never finished";
    // A finished slot takes a new animation silently.
    cap->Clear();
    painter.FinishAnimation(painter.PaintBlob(*canvas, MaskColorOf('B'), {0.75f, 0.25f}, 1.0f));
    EXPECT_EQ(cap->Entries().size(), 0u);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("BC"));
}

// Adds nothing to Component; it only gives the tests an object that can run routines in the world.
struct Host : engine::Component {};

TEST_F(BrushTest, TheWorldRunsASlotOneStepPerFrame) {
    const auto canvas = NewCanvas();
    auto* host = world->CreateGameObject("host")->AddComponent<Host>();
    const auto slot = painter.PaintBlob(*canvas, MaskColorOf('A'), {0.5f, 0.5f}, 0.1f);
    // StartRoutine() takes the first step itself, so the slot is already running when it returns.
    // A reveal of 0.1 s then needs about 6 frames, well under the limit of 20.
    host->StartRoutine(CanvasAnimation::Run(slot));
    EXPECT_FALSE(slot->IsFinished()) << "the first step runs at once";
    EXPECT_TRUE(world->RunUntil([&] { return slot->IsFinished(); }, 20));
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("A"));
}

TEST_F(BrushTest, AQuickSecondTapIsSteppedOncePerFrameByItsOwnDriver) {
    // Tap A with its driver, finish it at once, tap B with its driver: A's
    // driver must not step B as well.
    const auto canvas = NewCanvas();
    auto* host = world->CreateGameObject("host")->AddComponent<Host>();
    // Ten seconds keep either reveal from ending by itself during the few frames watched here.
    const auto slot = painter.PaintBlob(*canvas, MaskColorOf('A'), {0.5f, 0.5f}, 10.0f);
    host->StartRoutine(CanvasAnimation::Run(slot));
    world->Tick();
    // This ends the reveal, but its driver is still registered with the world. As B will use the
    // same slot, that driver has to notice that its own animation is over.
    painter.FinishAnimation(slot);
    painter.PaintBlob(*canvas, MaskColorOf('B'), {0.75f, 0.25f}, 10.0f);
    host->StartRoutine(CanvasAnimation::Run(slot));
    for (int frame = 0; frame < 3; ++frame) {
        const int before = canvas->Version();
        world->Tick();
        // Each step of a reveal raises the version by one. Two drivers on the slot would raise it
        // by two and run the reveal's steps twice per frame.
        EXPECT_EQ(canvas->Version(), before + 1) << "frame " << frame << ": one reveal step per frame";
    }
}

TEST_F(BrushTest, ChangingThePageStopsTheRevealOfTheOldPage) {
    const auto canvas = NewCanvas();
    auto* host = world->CreateGameObject("host")->AddComponent<Host>();
    const auto slot = painter.PaintBlob(*canvas, MaskColorOf('C'), {0.75f, 0.75f}, 1.0f);
    host->StartRoutine(CanvasAnimation::Run(slot));
    world->RunFor(0.2);
    ASSERT_NE(PaintedMap(*canvas->ColorTexture()), MapOf("")) << "the reveal is under way";

    // The copy keeps the mask, so the old mask colors still select the same regions; only the
    // picture differs, and its single color shows which page a pixel came from.
    auto other = std::make_shared<PageData>(*page);
    auto picture = std::make_shared<engine::gfx::Texture2D>(TinySize, TinySize);
    Fill(*picture, {1, 2, 3, 255});
    other->m_mainTexture = picture;
    painter.ChangePage(*canvas, other);
    EXPECT_TRUE(slot->IsFinished());
    // Longer than the 0.8 s the old reveal had left. Neither the driver still in the world nor the
    // explicit finish after it may paint the old page's region.
    world->RunFor(1.0);
    painter.FinishAnimation(slot);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("")) << "nothing of the old page reaches the new one";
    // The slot takes the new page's reveals as before.
    painter.FinishAnimation(painter.PaintBlob(*canvas, MaskColorOf('C'), {0.75f, 0.75f}, 1.0f));
    EXPECT_EQ(PixelOf(*canvas->ColorTexture(), 12, 12), (Color32{1, 2, 3, 255}));
}

// ---- Batch -------------------------------------------------------------------------------

class BatchTest : public PainterTest {
protected:
    // Declared before the painter because members are initialized in order and the painter's
    // initializer copies this pointer. Sharing it lets the shader keep the log alive.
    std::shared_ptr<std::vector<std::vector<Color>>> draws = std::make_shared<std::vector<std::vector<Color>>>();
    Painter recording{[this] {
        PainterShaders shaders = PainterShaders::Default();
        auto real = shaders.BatchShader;
        auto log = draws;
        // Wraps the real batch shader: each draw first copies its color array into the log, then
        // runs the real pass, so the pixels can still be checked.
        shaders.BatchShader = engine::gfx::Shader::Create(
            "Recording", {{"Batch", [real, log](const engine::gfx::KernelContext& ctx) {
                               auto colors = ctx.GetMaterial().GetColorArray("_MaskColors");
                               log->emplace_back(colors.begin(), colors.end());
                               return real->Pass(0).bind(ctx);
                           }}});
        return shaders;
    }()};

    // Colors that match no region, to fill up a batch without painting. The red byte starts at
    // 100, so n has to stay at or below 156 to avoid wrapping.
    static std::vector<Color> Unused(int n) {
        std::vector<Color> colors;
        for (int i = 0; i < n; ++i) colors.push_back(Color::FromBytes(uint8_t(100 + i), 100, 100));
        return colors;
    }
};

TEST_F(BatchTest, SixteenColorsPerDrawWithClearedTail) {
    const auto canvas = recording.CreateCanvas({page, CanvasLayers::PlaySetup});
    // Sixteen fillers and one real color make 17, one more than a draw can hold, so the real one
    // lands alone in the second draw.
    auto seventeen = Unused(16);
    seventeen.push_back(MaskColorOf('C'));
    const int before = canvas->Version();
    recording.PaintBatch(*canvas, seventeen);
    ASSERT_EQ(draws->size(), 2u);
    EXPECT_EQ((*draws)[0], std::vector<Color>(seventeen.begin(), seventeen.begin() + 16));
    // The unused 15 entries must be cleared; colors left from the first draw would otherwise be
    // matched again.
    std::vector<Color> second(16, Color::Clear());
    second[0] = MaskColorOf('C');
    EXPECT_EQ((*draws)[1], second);
    // The version counts calls to PaintBatch(), not draws: two draws still raise it by one.
    EXPECT_EQ(canvas->Version(), before + 1);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("C"));

    draws->clear();
    auto sixteen = Unused(15);
    // Exactly 16 colors must give one draw, with no empty second one. The color in the middle
    // shows that more than the first entry is compared.
    sixteen.insert(sixteen.begin() + 7, MaskColorOf('A'));
    recording.PaintBatch(*canvas, sixteen);
    ASSERT_EQ(draws->size(), 1u);
    EXPECT_EQ((*draws)[0], sixteen);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("AC"));

    draws->clear();
    recording.PaintBatch(*canvas, {});
    EXPECT_TRUE(draws->empty());
    // Three calls, three versions: the empty batch draws nothing but still counts as a change.
    EXPECT_EQ(canvas->Version(), before + 3);
}

TEST_F(BatchTest, OnlyMatchingRegionsAreWritten) {
    const auto canvas = NewCanvas();
    const Color32 mark{1, 2, 3, 4};
    // Marks every pixel beforehand, so that a pass which cleared or rewrote pixels outside the
    // region would show.
    Fill(*canvas->ColorTexture(), mark);
    painter.PaintBatch(*canvas, std::vector<Color>{MaskColorOf('B') + Color(0.005f, 0, 0, 0)});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(PixelOf(*canvas->ColorTexture(), x, y), RegionAt(x, y) == 'B' ? MainAt(x, y) : mark) << x << "," << y;
}

// ---- Highlight ---------------------------------------------------------------------------

class HighlightTest : public PainterTest {
protected:
    static bool Marked(const engine::gfx::Texture& t, int x, int y) { return PixelOf(t, x, y).a != 0; }
    // Which regions a highlight texture marks, checked on every pixel.
    static std::string MarkedRegions(const engine::gfx::Texture& t) {
        std::string regions;
        for (char r : std::string("ABC")) {
            int marked = 0, total = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (RegionAt(x, y) == r) {
                        ++total;
                        if (PixelOf(t, x, y) == PainterKernels::CheckerAt(x, y, 16, 16)) ++marked;
                        else EXPECT_EQ(PixelOf(t, x, y), Color32{}) << r << " " << x << "," << y;
                    }
            // A region counts only if all its pixels carry the pattern. A partly marked region is
            // a failure, not a result, so callers can trust the returned letters.
            if (marked == total) regions += r;
            else EXPECT_EQ(marked, 0) << r;
        }
        return regions;
    }
    float Blend(const Canvas& canvas) { return canvas.HighlightAnimation()->Material()->GetFloat("_Blend"); }
};

TEST_F(HighlightTest, CheckerboardFirstPassAloneDrawsTheCleanState) {
    engine::gfx::RenderTexture target(16, 16);
    target.Create();
    // Filled with a value that is not clear, so that 256 clear pixels prove the first pass writes
    // the whole target.
    Fill(target, {9, 9, 9, 9});
    engine::gfx::Material m(PainterKernels::HighlightCheckerboard());
    const std::vector<Color> colors{MaskColorOf('B'), Color::Clear()};
    m.SetColorArray("_MaskColors", colors);
    engine::gfx::Graphics::Blit(*page->MaskTexture(), target, m, 0);
    EXPECT_EQ(CountEqual(target, {}), 256);
    // Without a pass index all passes run: the first clears, and the following ones put the
    // pattern on the matching regions.
    engine::gfx::Graphics::Blit(*page->MaskTexture(), target, m);
    EXPECT_EQ(MarkedRegions(target), "B");
}

TEST_F(HighlightTest, FirstHighlightIsInstantTheNextCrossFades) {
    const auto canvas = NewCanvas();
    const int before = canvas->Version();
    // With no earlier highlight there is nothing to fade from, so the half second is ignored and
    // the slot comes back finished with the blend at 1.
    const auto slot = painter.HighlightBlob(*canvas, std::vector<Color>{MaskColorOf('B'), MaskColorOf('C')}, 0.5f);
    EXPECT_EQ(slot, canvas->HighlightAnimation());
    EXPECT_TRUE(slot->IsFinished());
    EXPECT_FALSE(slot->MoveNext()) << "the instant path starts no routine";
    EXPECT_EQ(canvas->Version(), before + 1);
    EXPECT_FLOAT_EQ(Blend(*canvas), 1.0f);
    EXPECT_EQ(MarkedRegions(*canvas->HighlightTexture()), "BC");
    EXPECT_EQ(MarkedRegions(*canvas->PrevHighlightTexture()), "") << "the clean state";
    const auto& mix = *slot->Material();
    EXPECT_EQ(mix.GetShader(), PainterKernels::HighlightMix());
    EXPECT_EQ(mix.GetTexture("_CurTex"), canvas->HighlightTexture());
    EXPECT_EQ(mix.GetTexture("_PrevTex"), canvas->PrevHighlightTexture());
    EXPECT_EQ(mix.GetTexture("_MainTex"), page->MainTexture());

    // The addresses are compared to show that the two textures trade roles; the old pattern is not
    // drawn a second time.
    const auto* bcTexture = canvas->HighlightTexture().get();
    const auto animated = painter.HighlightBlob(*canvas, std::vector<Color>{MaskColorOf('A')}, 0.1f);
    EXPECT_EQ(canvas->PrevHighlightTexture().get(), bcTexture) << "the old highlight became the previous one";
    EXPECT_EQ(MarkedRegions(*canvas->HighlightTexture()), "A");
    EXPECT_EQ(MarkedRegions(*canvas->PrevHighlightTexture()), "BC");
    // The blend is back at 0 before any step. Were it still 1, the new highlight would show in
    // full for a moment and then fade in.
    EXPECT_FLOAT_EQ(Blend(*canvas), 0.0f);
    EXPECT_EQ(animated->Material(), slot->Material()) << "one mix material per slot";

    // Renders the hint layer alone, so the alpha read below comes from the highlight and from no
    // other layer.
    auto compose = [&] { return painter.Render(*canvas, canvas->Size(), CanvasLayers::HintHighlight); };
    const int version = canvas->Version();
    animated->MoveNext();
    world->RunFor(0.05);
    // 0.05 s of 0.1 s puts the blend near 0.5; the wide bounds allow for whole frames. The version
    // rises by one for two steps because the first only notes the start.
    animated->MoveNext();
    const float blend = Blend(*canvas);
    EXPECT_GT(blend, 0.3f);
    EXPECT_LT(blend, 0.7f);
    EXPECT_EQ(canvas->Version(), version + 1);
    {
        const auto picture = compose();
        // Pixel (2, 2) lies in A, which is in the current texture and weighted by the blend; (12,
        // 2) lies in B, in the previous one and weighted by the remainder.
        const Color32 a = PainterKernels::CheckerAt(2, 2, 16, 16), b = PainterKernels::CheckerAt(12, 2, 16, 16);
        EXPECT_NEAR(PixelOf(*picture, 2, 2).a, a.a * blend, 1.5) << "A fades in";
        EXPECT_NEAR(PixelOf(*picture, 12, 2).a, b.a * (1 - blend), 1.5) << "B fades out";
    }
    painter.FinishAnimation(animated);
    EXPECT_FLOAT_EQ(Blend(*canvas), 1.0f);
    const auto picture = compose();
    EXPECT_EQ(PixelOf(*picture, 2, 2), PainterKernels::CheckerAt(2, 2, 16, 16));
    EXPECT_EQ(PixelOf(*picture, 12, 2), Color32{});
}

TEST_F(HighlightTest, TutorialLayerShowsTheFinishedColorsOfTheHighlightedRegions) {
    CreateCanvasParameters parameters(page, CanvasLayers::PlaySetup);
    parameters.BackgroundColor = Color(1, 1, 1, 1);
    const auto canvas = painter.CreateCanvas(parameters);
    // Nothing has been painted on this canvas, so the art seen in region C below can only come
    // from the page's picture.
    painter.HighlightBlob(*canvas, std::vector<Color>{MaskColorOf('C')}, 0.5f);
    const auto picture = painter.Render(*canvas, canvas->Size(), CanvasLayers::Background | CanvasLayers::TutorialHighlight);
    const Color32 white{255, 255, 255, 255};
    EXPECT_EQ(PixelOf(*picture, 3, 3), white);
    const Color32 art = MainAt(12, 12);
    // The art's full alpha of 255 scaled by TutorialAlpha over 255; the result is then blended
    // over the white background.
    const auto alpha = uint8_t(255 * PainterKernels::TutorialAlpha / 255);
    EXPECT_EQ(PixelOf(*picture, 12, 12), engine::gfx::BlendOver({art.r, art.g, art.b, alpha}, white));
}

TEST_F(HighlightTest, FinishAllAnimationsFinishesPaintThenHighlight) {
    const auto canvas = NewCanvas();
    painter.HighlightBlob(*canvas, std::vector<Color>{MaskColorOf('A')}, 0.5f);
    // The first highlight is instant, so a second one is needed to have a cross-fade that is still
    // waiting to be finished.
    const auto highlight = painter.HighlightBlob(*canvas, std::vector<Color>{MaskColorOf('B')}, 0.5f);
    const auto paint = painter.PaintBlob(*canvas, MaskColorOf('A'), {0.2f, 0.2f}, 0.5f);
    painter.FinishAllAnimations(*canvas);
    EXPECT_TRUE(paint->IsFinished());
    EXPECT_TRUE(highlight->IsFinished());
    EXPECT_FLOAT_EQ(Blend(*canvas), 1.0f);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("A"));
    // Forcing the end uses the shared static flag, which has to be off again afterwards or the
    // next animation would end at once.
    EXPECT_FALSE(BaseBrush::ForceFinish);
}

}  // namespace
