// What a drawn frame costs the renderer, checked on pixels and on the
// presenter's counters (never on time): draws on one texture share an SDL
// call, pixels go up only when they changed, and what an opaque cover over
// the whole target hides is not drawn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture2D.h"
#include "engine/present/Presenter.h"
#include "support/OverlayQuad.h"

namespace engine {
namespace {

using gfx::Color32;
using test_support::OverlayQuad;

// The pixel at (x, y) from the top-left corner.
Color32 At(const gfx::Texture2D& shot, int x, int y) { return shot.GetPixel32(x, shot.Height() - 1 - y); }

class FrameCostTest : public ::testing::Test {
protected:
    void SetUp() override { presenter().CreateOffscreen(100, 100); }
    Presenter& presenter() { return world.System<Presenter>(); }

    OverlayQuad* Quad(std::shared_ptr<const gfx::Texture> picture, float x0, float y0, float x1, float y1,
                      Color color = Color::White()) {
        auto* q = world.CreateGameObject("Quad")->AddComponent<OverlayQuad>();
        q->picture = std::move(picture);
        q->Place(x0, y0, x1, y1);
        q->color = color;
        q->order = order++;
        return q;
    }
    World world;
    int order = 0;
};

TEST_F(FrameCostTest, NeighbouringDrawsOnOneTextureShareACallAndKeepTheirOrder) {
    auto red = std::make_shared<gfx::Texture2D>(2, 2, Color32{255, 0, 0, 255});
    auto blue = std::make_shared<gfx::Texture2D>(2, 2, Color32{0, 0, 255, 255});
    Quad(red, 0, 0, 60, 60);
    Quad(red, 40, 40, 100, 100);
    Quad(blue, 20, 20, 80, 80);  // over both reds
    Quad(red, 50, 50, 70, 70);   // over the blue: a third call
    const gfx::Texture2D shot = presenter().Capture();
    EXPECT_EQ(presenter().GeometryCallCount(), 3);
    EXPECT_EQ(At(shot, 10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(shot, 30, 30), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(shot, 75, 75), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(shot, 60, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(shot, 90, 90), (Color32{255, 0, 0, 255}));
}

TEST_F(FrameCostTest, PixelsGoUpOnlyWhenTheyChanged) {
    auto picture = std::make_shared<gfx::Texture2D>(4, 8, Color32{10, 20, 30, 255});
    auto canvas = std::make_shared<gfx::RenderTexture>(4, 8);
    canvas->Create();
    Quad(picture, 0, 0, 50, 100);
    Quad(canvas, 50, 0, 100, 100);
    presenter().Render();
    EXPECT_EQ(presenter().UploadedRowCount(), 16);  // both, whole
    presenter().Render();
    EXPECT_EQ(presenter().UploadedRowCount(), 0);  // nothing changed

    // One row of the render texture painted: it shows, and only it went up.
    for (int x = 0; x < 4; ++x) canvas->Row(3)[x] = Color32{0, 255, 0, 255};
    gfx::Texture2D shot = presenter().Capture();
    EXPECT_EQ(presenter().UploadedRowCount(), 1);
    int green = 0, black = 0;
    for (int y = 0; y < 100; ++y) {
        green += At(shot, 75, y) == Color32{0, 255, 0, 255};
        black += At(shot, 75, y) == Color32{0, 0, 0, 255};  // the rest still transparent over black
    }
    EXPECT_GE(green, 10);
    EXPECT_EQ(green + black, 100);

    // A changed picture goes up whole, once.
    picture->SetPixel32(0, 7, Color32{200, 0, 0, 255});  // the top-left texel
    picture->Apply();
    shot = presenter().Capture();
    EXPECT_EQ(presenter().UploadedRowCount(), 8);
    EXPECT_EQ(At(shot, 5, 5), (Color32{200, 0, 0, 255}));
    presenter().Render();
    EXPECT_EQ(presenter().UploadedRowCount(), 0);
}

// A page-sized render texture is compared on the thread pool: rows changed
// anywhere in it, alone or side by side, go up and nothing else does.
TEST_F(FrameCostTest, ChangedRowsOfALargeRenderTextureAreFoundWherever) {
    auto canvas = std::make_shared<gfx::RenderTexture>(512, 400);
    canvas->Create();
    Quad(canvas, 0, 0, 100, 100);
    presenter().Render();
    const int rows[] = {0, 1, 2, 97, 250, 399};
    for (int y : rows) canvas->Row(y)[511 - y] = Color32{255, 0, 0, 255};
    presenter().Render();
    EXPECT_EQ(presenter().UploadedRowCount(), 6);
    presenter().Render();
    EXPECT_EQ(presenter().UploadedRowCount(), 0);
}

TEST(FrameCostCoverTest, AnOpaqueCoverOverTheWholeTargetHidesWhatIsBelowIt) {
    auto opaque = std::make_shared<gfx::Texture2D>(2, 2, Color32{0, 128, 0, 255});
    auto seeThrough = std::make_shared<gfx::Texture2D>(2, 2, Color32{0, 128, 0, 128});
    struct Case {
        const char* name;
        std::shared_ptr<gfx::Texture2D> cover;
        Color tint;
        float reach;  // how far past the target's edges the cover goes
        bool hides;
    } cases[] = {
        {"opaque, exactly the target", opaque, Color::White(), 0, true},
        {"opaque, past the edges", opaque, Color::White(), 30, true},
        {"opaque, a pixel short", opaque, Color::White(), -1, false},
        {"translucent texels", seeThrough, Color::White(), 0, false},
        {"translucent tint", opaque, Color(1, 1, 1, 0.5f), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& presenter = world.System<Presenter>();
        presenter.CreateOffscreen(100, 100);
        auto* below = world.CreateGameObject("Below")->AddComponent<OverlayQuad>();
        below->picture = std::make_shared<gfx::Texture2D>(2, 2, Color32{255, 0, 0, 255});
        below->Place(0, 0, 100, 100);
        auto* cover = world.CreateGameObject("Cover")->AddComponent<OverlayQuad>();
        cover->picture = c.cover;
        cover->color = c.tint;
        cover->order = 1;
        cover->Place(-c.reach, -c.reach, 100 + c.reach, 100 + c.reach);
        auto* above = world.CreateGameObject("Above")->AddComponent<OverlayQuad>();
        above->Place(40, 40, 60, 60);
        above->order = 2;

        const gfx::Texture2D shot = presenter.Capture();
        EXPECT_EQ(presenter.GeometryCallCount(), c.hides ? 2 : 3);
        EXPECT_EQ(At(shot, 50, 50), (Color32{255, 255, 255, 255}));  // what is above the cover always shows
        if (c.hides) {
            EXPECT_EQ(At(shot, 20, 20), (Color32{0, 128, 0, 255}));
        } else {
            EXPECT_GT(At(shot, 0, 0).r, 0);  // the red below shows through or beside
        }
    }
}

}  // namespace
}  // namespace engine
