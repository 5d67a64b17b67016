// The highlight brush draws its checkerboard knowing the old marks, and the
// painter composes the highlight layers reading only the marked pixels; both
// must give the pixels of the plain draws (the checkerboard shader's two
// passes, and the layer-by-layer composition) on the shipped pages and on
// edge fixtures: odd sizes, one-pixel regions, regions on the borders,
// canvases of another size than the page, a page changed under a highlight.
// The highlight's look ("_Alpha", "_Colored", "_Glow", "_GlowT") is checked
// on pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/HighlightLook.h"
#include "game/coloring/engine/HighlightSpans.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/PainterKernels.h"
#include "support/EdgePage.h"
#include "support/TinyPage.h"

using namespace game::coloring;
using engine::Color;
using engine::gfx::Color32;
using engine::gfx::Texture2D;
using MarkRun = HighlightSpans::Run;

namespace {

using testing_support::SamePixels;

// The edge page with its regions in two palette groups: the corners, and the rest.
std::shared_ptr<PageData> EdgePage() {
    auto page = testing_support::EdgePageTextures(Color32{0, 0, 0, 90});
    const testing_support::EdgePageColors colors;
    const Color32 corner1 = colors.corner1, corner2 = colors.corner2, corner3 = colors.corner3, background = colors.background,
                  column = colors.column, top = colors.top;
    // The order of the two groups matters to the tests: they take Palette()[0] or front() as the
    // corners and Palette()[1] or back() as the rest, so that one highlight can follow another
    // with different regions.
    BlobGroup corners, others;
    for (auto c : {corner1, corner2, corner3}) {
        Blob b;
        b.m_maskColor = c.ToColor();
        corners.m_blobs.push_back(b);
    }
    for (auto c : {background, column, top}) {
        Blob b;
        b.m_maskColor = c.ToColor();
        others.m_blobs.push_back(b);
    }
    page->m_palette = {corners, others};
    return page;
}

// Folders under "pages" that hold no page.json are passed over, so an empty result means that no
// page was found. Callers must check for that before they take front().
std::vector<std::shared_ptr<const PageData>> ShippedPages() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "pages"))
        if (std::filesystem::exists(entry.path() / "page.json")) files.push_back(entry.path() / "page.json");
    // Directory iteration has no fixed order. Sorting the paths makes front(), which the odd
    // canvas cases use, the same page from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<const PageData>> pages;
    for (const auto& f : files) pages.push_back(PageData::Load(f));
    return pages;
}

// The runs of pixels with some alpha, row by row.
std::vector<std::vector<MarkRun>> MarkedRuns(const engine::gfx::Texture& t) {
    // One entry per row is made up front, so a row without marks stays as an empty list and the
    // index of a list is still its y.
    std::vector<std::vector<MarkRun>> rows(size_t(t.Height()));
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (t.Row(y)[x].a) {
                // Runs are half-open. Alpha at x = 2, 3 and 4 first adds {2, 3}, then moves x1 to
                // 4 and to 5, giving {2, 5}. A clear pixel in between leaves x1 behind x, so the
                // next marked pixel starts a new run.
                auto& row = rows[size_t(y)];
                if (!row.empty() && row.back().x1 == uint32_t(x))
                    ++row.back().x1;
                else
                    row.push_back({uint32_t(x), uint32_t(x) + 1});
            }
    return rows;
}

::testing::AssertionResult MarksAre(const HighlightSpans& marks, const engine::gfx::Texture& t) {
    // Marks that are not known fail here instead of being compared, so a canvas that lost track of
    // its marks can't pass by having empty rows.
    if (!marks.Valid()) return ::testing::AssertionFailure() << "marks not known";
    const auto expected = MarkedRuns(t);
    // The heights are compared first because the loop below uses y of the marks to index the
    // expected rows.
    if (marks.Height() != int(expected.size())) return ::testing::AssertionFailure() << "height " << marks.Height();
    for (int y = 0; y < marks.Height(); ++y) {
        const auto row = marks.Row(y);
        // The form of std::equal with four iterators also compares the lengths, so a missing or
        // extra run at the end of a row fails as well.
        if (!std::equal(row.begin(), row.end(), expected[size_t(y)].begin(), expected[size_t(y)].end()))
            return ::testing::AssertionFailure() << "row " << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

// The same kernels as other shader objects: the painter then draws layer by layer.
std::shared_ptr<const engine::gfx::Shader> Copy(const std::shared_ptr<const engine::gfx::Shader>& s) {
    // The passes are taken over as they are, and what differs is the identity of the shader
    // object. Both painters therefore run the same pixel code, and a difference in the picture
    // comes from how the layers are composed.
    std::vector<engine::gfx::ShaderPass> passes;
    for (int i = 0; i < s->PassCount(); ++i) passes.push_back(s->Pass(i));
    return engine::gfx::Shader::Create(s->Name() + " (copy)", std::move(passes));
}
PainterShaders LayerByLayerShaders() {
    PainterShaders s = PainterShaders::Default();
    // The loop goes over the addresses of the members, so the assignment replaces the shaders
    // inside s itself and not in a copy.
    for (auto* shader : {&s.BackgroundShader, &s.LineShader, &s.ColorShader, &s.MaskShader, &s.TutorialShader})
        *shader = Copy(*shader);
    return s;
}

// The fixture keeps two painters: one with the default shaders and one with copies of them.
// Canvases are made and highlighted by the first, and both can render the same canvas, so state
// and marks are shared and just the composition differs.
class HighlightKernelTest : public ::testing::Test {
protected:
    engine::World world;
    Painter painter{PainterShaders::Default()};
    Painter layerByLayer{LayerByLayerShaders()};

    // The canvas size is given apart from the page, so a test can ask for a canvas whose pixels
    // don't match those of the page's textures.
    std::shared_ptr<Canvas> NewCanvas(const std::shared_ptr<const PageData>& page, int w, int h) {
        CreateCanvasParameters p(page, CanvasLayers::PlaySetup);
        p.Width = w;
        p.Height = h;
        p.BackgroundColor = Color(0.95f, 0.9f, 1.0f, 1.0f);
        return painter.CreateCanvas(p);
    }
    // What the checkerboard shader's passes draw for `colors` (pass 0 alone when none).
    Texture2D Checkerboard(const Canvas& canvas, const std::vector<Color>& colors) {
        engine::gfx::RenderTexture target(canvas.Size().x, canvas.Size().y, Canvas::TextureFormat());
        engine::gfx::Material m(PainterKernels::HighlightCheckerboard());
        // The color array has its full length whatever the number of highlighted colors, with the
        // rest clear. The copy has no bound of its own, so `colors` must hold at most MaxColors
        // entries; Highlights() cuts its longest list for this reason.
        std::vector<Color> array(HighlightBrush::MaxColors, Color::Clear());
        std::copy(colors.begin(), colors.end(), array.begin());
        m.SetColorArray("_MaskColors", array);
        const auto& mask = *canvas.Page()->MaskTexture();
        engine::gfx::Graphics::Blit(mask, target, m, colors.empty() ? 0 : -1);
        return engine::gfx::Graphics::ReadPixels(target);
    }
    // The highlights a player sees: each color, then all of them (up to 32), then none.
    static std::vector<std::vector<Color>> Highlights(const PageData& page) {
        // The order makes the transitions worth testing: group to group, part to all, all to
        // nothing, and nothing back to the first group. For the edge page with its two groups that
        // is five highlights in a row.
        std::vector<std::vector<Color>> list;
        for (const auto& g : page.Palette()) list.push_back(g.BlobColors());
        auto all = page.AllBlobColors();
        // Taking the smaller of the two sizes means that resize can shorten the list but not pad
        // it. With a limit of 32, 40 colors become 32 and 6 stay 6.
        all.resize(std::min<size_t>(all.size(), HighlightBrush::MaxColors));
        list.push_back(all);
        list.push_back({});
        list.push_back(page.Palette().front().BlobColors());
        return list;
    }
    // Runs the whole sequence on one canvas, so each highlight is drawn over textures still
    // holding older marks. A failed ASSERT leaves this function but not the test that called it,
    // so the remaining pages and sizes are still checked.
    void CheckHighlights(const std::shared_ptr<const PageData>& page, int w, int h, const std::string& name) {
        SCOPED_TRACE(name + " at " + std::to_string(w) + "x" + std::to_string(h));
        const auto canvas = NewCanvas(page, w, h);
        // Starts empty because a new canvas has no highlight yet: after the first one, the
        // previous texture must equal the checkerboard drawn with no colors.
        std::vector<Color> previous;
        for (const auto& colors : Highlights(*page)) {
            painter.FinishAnimation(painter.HighlightBlob(*canvas, colors, 0.3f));
            ASSERT_TRUE(SamePixels(*canvas->HighlightTexture(), Checkerboard(*canvas, colors)));
            ASSERT_TRUE(SamePixels(*canvas->PrevHighlightTexture(), Checkerboard(*canvas, previous)));
            // The marks are compared with the texture that was really drawn, not with the
            // reference, so this catches a span list that has drifted from its own pixels.
            ASSERT_TRUE(MarksAre(canvas->HighlightMarks(), *canvas->HighlightTexture()));
            ASSERT_TRUE(MarksAre(canvas->PrevHighlightMarks(), *canvas->PrevHighlightTexture()));
            previous = colors;
        }
    }
    // Composition reading only the marks against the layer-by-layer draws.
    void CheckComposition(Canvas& canvas, const std::string& name) {
        // The material belongs to the canvas, not to a painter. Setting its values once therefore
        // changes the look for both renders below, which keeps the comparison fair.
        const auto& mix = canvas.HighlightAnimation()->Material();
        struct Look {
            const char* name;
            float alpha, colored, glow, glowT;
        };
        const Look looks[] = {{"plain", 1, 0, 0, 0}, {"hidden", 0, 0, 0, 0}, {"colored", 1, 1, 0, 0},
                              {"glowing", 1, 0, 1, 0.7f}, {"glowing and colored", 1, 1, 1, 0.3f}};
        const CanvasLayers layerSets[] = {CanvasLayers::PlaySetup, CanvasLayers::PlaySetup | CanvasLayers::Mask,
                                          CanvasLayers::HintHighlight, CanvasLayers::TutorialHighlight | CanvasLayers::Lines,
                                          CanvasLayers::HintHighlight | CanvasLayers::Background};
        // Five looks, three blends and five layer sets make 75 pairs of pictures for each canvas.
        // The blends 0 and 1 are the ends of the fade, where one of the two highlights should have
        // no weight.
        for (const Look& look : looks)
            for (float blend : {0.0f, 0.5f, 1.0f})
                for (CanvasLayers layers : layerSets) {
                    // All five properties are set in every round, since the material keeps its
                    // values and a glow from the look before would otherwise carry over.
                    mix->SetFloat("_Alpha", look.alpha);
                    mix->SetFloat("_Colored", look.colored);
                    mix->SetFloat("_Glow", look.glow);
                    mix->SetFloat("_GlowT", look.glowT);
                    mix->SetFloat("_Blend", blend);
                    // The first picture is read into a texture of its own before the second
                    // painter renders, so the comparison doesn't depend on what that render does
                    // to shared targets.
                    const auto fast = engine::gfx::Graphics::ReadPixels(*painter.Render(canvas, canvas.Size(), layers));
                    const auto reference = layerByLayer.Render(canvas, canvas.Size(), layers);
                    ASSERT_TRUE(SamePixels(fast, *reference)) << name << ", " << look.name << ", blend " << blend
                                                              << ", layers " << uint32_t(layers);
                }
    }
};

TEST_F(HighlightKernelTest, MarksAreTheCheckerboardDrawsOnEdgeFixtures) {
    const auto page = EdgePage();
    // The 1x1 canvas is the smallest case: its single row can hold either no run or the run {0,
    // 1}.
    for (auto [w, h] : {std::pair{13, 7}, {27, 15}, {5, 3}, {1, 1}}) CheckHighlights(page, w, h, "edge page");
    CheckHighlights(testing_support::LoadTinyPage(), 16, 16, "tiny page");
}

TEST_F(HighlightKernelTest, MarksAreTheCheckerboardDrawsOnTheShippedPages) {
    const auto pages = ShippedPages();
    // Without this check a missing pages folder content would let the loop pass with nothing
    // tested, and front() below would be called on an empty list.
    ASSERT_FALSE(pages.empty());
    for (const auto& page : pages) CheckHighlights(page, page->MainTexture()->Width(), page->MainTexture()->Height(), "page");
    CheckHighlights(pages.front(), 301, 157, "odd canvas");
}

TEST_F(HighlightKernelTest, AChangedPageClearsTheOldPagesMarks) {
    const auto tiny = testing_support::LoadTinyPage();
    const auto canvas = NewCanvas(tiny, 13, 7);
    // This animation is deliberately left unfinished in the sequence: the page changes while its
    // highlight is still the current one.
    painter.HighlightBlob(*canvas, tiny->AllBlobColors(), 0.3f);
    painter.ChangePage(*canvas, EdgePage());
    // Twice: the second draws into the texture that holds the old page's marks.
    const auto first = canvas->Page()->Palette()[0].BlobColors(), second = canvas->Page()->Palette()[1].BlobColors();
    painter.FinishAnimation(painter.HighlightBlob(*canvas, first, 0.3f));
    painter.FinishAnimation(painter.HighlightBlob(*canvas, second, 0.3f));
    EXPECT_TRUE(SamePixels(*canvas->HighlightTexture(), Checkerboard(*canvas, second)));
    EXPECT_TRUE(SamePixels(*canvas->PrevHighlightTexture(), Checkerboard(*canvas, first)));
    EXPECT_TRUE(MarksAre(canvas->HighlightMarks(), *canvas->HighlightTexture()));
}

TEST_F(HighlightKernelTest, CompositionFromTheMarksIsTheLayerByLayerPicture) {
    // The tuples hold shared pointers, so the pages made here live until the last canvas has been
    // checked.
    std::vector<std::tuple<std::shared_ptr<const PageData>, int, int>> cases{
        {EdgePage(), 13, 7}, {EdgePage(), 27, 15}, {EdgePage(), 1, 1}, {testing_support::LoadTinyPage(), 16, 16}};
    const auto shipped = ShippedPages();
    for (const auto& page : shipped) cases.emplace_back(page, page->MainTexture()->Width(), page->MainTexture()->Height());
    cases.emplace_back(shipped.front(), 301, 157);
    for (const auto& [page, w, h] : cases) {
        const auto canvas = NewCanvas(page, w, h);
        const auto all = page->AllBlobColors();
        std::vector<Color> half;
        // Painting the regions at even positions (0, 2, 4 and so on) gives a color layer with both
        // painted and unpainted regions under the same highlights.
        for (size_t i = 0; i < all.size(); i += 2) half.push_back(all[i]);
        painter.PaintBatch(*canvas, half);
        // Two highlights that overlap in part: the fade sees both, either and neither.
        painter.HighlightBlob(*canvas, page->Palette().front().BlobColors(), 0.3f);
        auto second = page->Palette().back().BlobColors();
        // One color of the first group is added to the last group. On the edge page corner1 is
        // then in both highlights, the other two corners just in the previous one, and the rest
        // just in the current one.
        second.push_back(page->Palette().front().BlobColors().front());
        painter.FinishAnimation(painter.HighlightBlob(*canvas, second, 0.3f));
        CheckComposition(*canvas, std::to_string(w) + "x" + std::to_string(h));
    }
}

// The tiny page with region A (x < 8) highlighted at once over white.
TEST_F(HighlightKernelTest, TheLookOfTheHighlightOnPixels) {
    const auto page = testing_support::LoadTinyPage();
    CreateCanvasParameters p(page, CanvasLayers::PlaySetup);
    p.BackgroundColor = Color(1, 1, 1, 1);
    const auto canvas = painter.CreateCanvas(p);
    painter.HighlightBlob(*canvas, std::vector<Color>{testing_support::MaskColorOf('A')}, 0.3f);
    const auto& mix = canvas->HighlightAnimation()->Material();
    const Color32 white{255, 255, 255, 255};
    // x = 2 is below 8 and so in region A, while the pixel (12, 3) checked further down is outside
    // it.
    const int mx = 2, my = 3;  // in A
    const Color32 tone = PainterKernels::CheckerAt(mx, my, 16, 16);
    const Color32 art = testing_support::MainAt(mx, my);
    // Mixes in 256ths, rounding down: 200 and 100 at weight 128 give (200 * 128 + 100 * 128) >> 8
    // = 150. Weight 256 gives b exactly. Alpha is left at 0 because the cases take just the color
    // channels and set their own alpha.
    auto mixTo = [](Color32 a, Color32 b, uint32_t w) {
        auto m = [w](uint8_t x, uint8_t y) { return uint8_t((uint32_t(x) * (256 - w) + uint32_t(y) * w) >> 8); };
        return Color32{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 0};
    };
    const Color32 glowFull = mixTo(tone, HighlightLook::GlowTone, 256);
    // With "_Colored" the art takes the place of the checker tone as the start of the mix, and a
    // pulse of 0.5 is the weight 128.
    const Color32 glowHalfColored = mixTo(art, HighlightLook::GlowTone, 128);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> properties;
        Color32 marked;  // the mark drawn over the white background
    };
    // Glow raises the alpha along with the color: by 256/256 at the peak, so it doubles, and by
    // half of that at 0.5, which is the factor 384/256. A tone alpha of 80 would become 160 and
    // 120. The casts to uint8_t need a tone alpha of at most 127, or the expected value would
    // wrap. The hidden case expects a clear mark, which leaves white.
    const Case cases[] = {
        {"unset: the plain checker", {}, tone},
        {"shown", {{"_Alpha", 1}}, tone},
        {"hidden", {{"_Alpha", 0}}, {}},
        {"colored", {{"_Colored", 1}}, {art.r, art.g, art.b, tone.a}},
        {"glowing at the pulse's low", {{"_Glow", 1}, {"_GlowT", 0}}, tone},
        {"glowing at the pulse's peak", {{"_Glow", 1}, {"_GlowT", 1}}, {glowFull.r, glowFull.g, glowFull.b, uint8_t(2 * tone.a)}},
        {"a pulse without glow", {{"_Glow", 0}, {"_GlowT", 1}}, tone},
        {"glowing and colored, half way",
         {{"_Glow", 1}, {"_GlowT", 0.5f}, {"_Colored", 1}},
         {glowHalfColored.r, glowHalfColored.g, glowHalfColored.b, uint8_t((tone.a * 384) >> 8)}},
    };
    for (const Case& c : cases) {
        // Each case starts from the plain look.
        mix->SetFloat("_Alpha", 1);
        mix->SetFloat("_Colored", 0);
        mix->SetFloat("_Glow", 0);
        mix->SetFloat("_GlowT", 0);
        for (const auto& [name, value] : c.properties) mix->SetFloat(name, value);
        // Just the background and the highlight are asked for, so no line or color layer can cover
        // the pixel being checked.
        const auto picture = painter.Render(*canvas, canvas->Size(), CanvasLayers::Background | CanvasLayers::HintHighlight);
        EXPECT_EQ(testing_support::PixelOf(*picture, mx, my), engine::gfx::BlendOver(c.marked, white)) << c.name;
        EXPECT_EQ(testing_support::PixelOf(*picture, 12, 3), white) << c.name << ": an unmarked pixel";
        // The highlight image of the coloring screen draws the material over the picture.
        engine::gfx::RenderTexture screen(16, 16, Canvas::TextureFormat());
        // The target is filled with white first, so the material blends over the same ground as in
        // the rendered picture and the same expected value holds for both.
        engine::gfx::Graphics::Blit(*engine::gfx::Texture::White(), screen);
        engine::gfx::Graphics::Blit(*page->MainTexture(), screen, *mix);
        EXPECT_EQ(testing_support::PixelOf(screen, mx, my), engine::gfx::BlendOver(c.marked, white)) << c.name << " on screen";
    }
}

TEST(HighlightSpans, SegmentsSplitWhereEitherListStartsOrStops) {
    struct Case {
        std::vector<MarkRun> prev, cur;
        std::string expected;  // x0-x1 and p, c or pc per stretch
    };
    // The last case cuts at every start and end: 0, 1, 2, 3, 5, 6, 7 and 9. The gap from 3 to 5 is
    // in neither list and is not reported. Where runs merely touch, as at 2 and 6 in the sixth
    // case, one stretch ends and the next begins at the same x.
    const Case cases[] = {
        {{}, {}, ""},
        {{{2, 5}}, {}, "2-5p "},
        {{}, {{0, 1}}, "0-1c "},
        {{{2, 5}}, {{2, 5}}, "2-5pc "},
        {{{0, 4}}, {{2, 8}}, "0-2p 2-4pc 4-8c "},
        {{{0, 2}, {6, 9}}, {{2, 6}}, "0-2p 2-6c 6-9p "},
        {{{3, 4}}, {{0, 10}}, "0-3c 3-4pc 4-10c "},
        {{{0, 3}, {5, 7}}, {{1, 2}, {6, 9}}, "0-1p 1-2pc 2-3p 5-6p 6-7pc 7-9c "},
    };
    for (const Case& c : cases) {
        std::string got;
        // Each reported stretch adds one piece of text with a trailing space, so the order, the
        // bounds and the flags are all compared at once. Two empty lists must give no call at all.
        HighlightSpans::ForEachSegment(c.prev, c.cur, [&](uint32_t x0, uint32_t x1, bool p, bool q) {
            got += std::to_string(x0) + "-" + std::to_string(x1) + (p ? "p" : "") + (q ? "c" : "") + " ";
        });
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
