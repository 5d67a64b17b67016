// What cannot change a pixel never reaches SDL: fully transparent draws, draws
// wholly off the target, and what an opaque cover hides. Culling is for
// drawing only: an invisible element still takes taps, and the pixels are
// the same with culling on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/OverlayQuad.h"

namespace engine {
namespace {

using gfx::Color32;
using test_support::OverlayQuad;

// The pixel at (x, y) from the top-left corner.
Color32 At(const gfx::Texture2D& shot, int x, int y) { return shot.GetPixel32(x, shot.Height() - 1 - y); }

bool SamePixels(const gfx::Texture2D& a, const gfx::Texture2D& b) {
    return std::ranges::equal(a.Pixels(), b.Pixels());
}

TEST(CullingTest, DrawsThatCannotShowCostNoSdlCallAndNoUpload) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        float alpha;
        bool draws;
    } cases[] = {
        {"on the target, opaque", 0, 0, 20, 20, 1.0f, true},
        {"half transparent", 0, 0, 20, 20, 0.5f, true},
        {"mostly off the target", -80, -80, 20, 20, 1.0f, true},
        {"fully transparent", 0, 0, 20, 20, 0.0f, false},
        {"alpha that rounds to 0", 0, 0, 20, 20, 0.001f, false},
        {"left of the target", -50, 0, -1, 20, 1.0f, false},
        {"touching the right edge from outside", 100, 0, 150, 20, 1.0f, false},
        {"above the target", 0, -60, 20, -10, 1.0f, false},
        {"below the target", 0, 100, 20, 400, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& presenter = world.System<Presenter>();
        presenter.CreateOffscreen(100, 100);
        auto* quad = world.CreateGameObject("Quad")->AddComponent<OverlayQuad>();
        quad->picture = std::make_shared<gfx::Texture2D>(2, 2, Color32{255, 0, 0, 255});
        quad->color = Color(1, 1, 1, c.alpha);
        quad->Place(c.x0, c.y0, c.x1, c.y1);

        const gfx::Texture2D shot = presenter.Capture();
        EXPECT_EQ(presenter.GeometryCallCount(), c.draws ? 1 : 0);
        EXPECT_EQ(presenter.UploadedRowCount(), c.draws ? 2 : 0);
        EXPECT_EQ(presenter.CulledCommandCount(), c.draws ? 0 : 1);
        EXPECT_EQ(At(shot, 5, 5).r > 0, c.draws);

        presenter.SetCulling(false);  // the same frame drawn whole: same pixels
        EXPECT_TRUE(SamePixels(presenter.Capture(), shot));
        EXPECT_EQ(presenter.CulledCommandCount(), 0);
    }
}

TEST(CullingTest, AHiddenDrawDoesNotSplitABatch) {
    World world;
    auto& presenter = world.System<Presenter>();
    presenter.CreateOffscreen(100, 100);
    auto red = std::make_shared<gfx::Texture2D>(2, 2, Color32{255, 0, 0, 255});
    auto blue = std::make_shared<gfx::Texture2D>(2, 2, Color32{0, 0, 255, 255});
    const struct {
        std::shared_ptr<gfx::Texture2D> picture;
        float x0;
        float alpha;
    } quads[] = {{red, 0, 1.0f}, {blue, 0, 0.0f}, {blue, 200, 1.0f}, {red, 50, 1.0f}};
    int order = 0;
    for (const auto& q : quads) {
        auto* quad = world.CreateGameObject("Quad")->AddComponent<OverlayQuad>();
        quad->picture = q.picture;
        quad->color = Color(1, 1, 1, q.alpha);
        quad->order = order++;
        quad->Place(q.x0, 0, q.x0 + 40, 40);
    }
    presenter.Render();
    EXPECT_EQ(presenter.GeometryCallCount(), 1);
    EXPECT_EQ(presenter.CulledCommandCount(), 2);
    EXPECT_EQ(presenter.DrawnTriangleCount(), 4);
}

TEST(CullingTest, OpaqueBandsHideWhatIsBelowThemAndTrimWhatIsPartlyBelow) {
    // Layers, bottom first: a picture over the whole target, a translucent
    // panel, then opaque bands (some with fractional edges) that together
    // leave a few rows and columns of the layers below uncovered.
    auto checker = std::make_shared<gfx::Texture2D>(4, 4, Color32{200, 40, 40, 255});
    checker->SetPixel32(1, 2, Color32{20, 200, 40, 255});
    checker->Apply();
    auto band = std::make_shared<gfx::Texture2D>(2, 2, Color32{30, 60, 200, 255});
    struct Layer {
        std::shared_ptr<gfx::Texture2D> picture;
        float x0, y0, x1, y1;
        float alpha;
    };
    struct Case {
        const char* name;
        std::vector<Layer> layers;
        int culled;
    } cases[] = {
        {"two bands over everything", {{checker, 0, 0, 100, 100, 1}, {nullptr, 10, 10, 90, 90, 0.5f},
                                       {band, -5, -5, 105, 50.5f, 1}, {band, -5, 50.5f, 105, 105, 1}}, 2},
        {"bands leave a gap", {{checker, 0, 0, 100, 100, 1}, {nullptr, 10, 10, 90, 90, 0.5f},
                               {band, 0, 0, 100, 40.25f, 1}, {band, 0, 60.75f, 100, 100, 1}, {band, 0, 0, 30.5f, 100, 1}}, 0},
        {"a translucent band hides nothing", {{checker, 0, 0, 100, 100, 1}, {band, 0, 0, 100, 100, 0.5f}}, 0},
        {"a band short of the width trims nothing", {{checker, 0, 0, 100, 100, 1}, {band, 1, 0, 100, 100, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& presenter = world.System<Presenter>();
        presenter.CreateOffscreen(100, 100);
        int order = 0;
        for (const Layer& l : c.layers) {
            auto* quad = world.CreateGameObject("Layer")->AddComponent<OverlayQuad>();
            quad->picture = l.picture;
            quad->color = Color(1, 1, 1, l.alpha);
            quad->order = order++;
            quad->Place(l.x0, l.y0, l.x1, l.y1);
        }
        const gfx::Texture2D culled = presenter.Capture();
        EXPECT_EQ(presenter.CulledCommandCount(), c.culled);
        presenter.SetCulling(false);
        const gfx::Texture2D whole = presenter.Capture();
        EXPECT_TRUE(SamePixels(whole, culled));
    }
}

// A screen of the game's shape on a 200 x 400 canvas: an opaque background
// (over another canvas),
// a popup with a 60 % dim and a card under a canvas group, and an invisible
// hit area (alpha-0 image that takes taps).
class CulledCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter().CreateOffscreen(200, 400);
        Screen::SetSize(200, 400);
        // A canvas under the screen's, wholly covered by its opaque background.
        GameObject* behind = world.CreateGameObject("Behind");
        behind->AddComponent<Canvas>()->m_sortingOrder = -1;
        Panel("Covered", behind, Color::Red(), {0, 0}, {1, 1});
        GameObject* root = world.CreateGameObject("Canvas");
        root->AddComponent<Canvas>();
        background = Panel("Background", root, Color(1.0f, 0.95f, 0.88f, 1.0f), {0, 0}, {1, 1});
        hitArea = Panel("HitArea", root, Color(1, 1, 1, 0), {0, 0}, {0.5f, 0.25f});
        popup = Panel("Popup", root, Color(0.17f, 0.14f, 0.25f, 0.6f), {0, 0}, {1, 1});
        group = popup->AddComponent<CanvasGroup>();
        card = Panel("Card", popup, Color::White(), {0.25f, 0.5f}, {0.75f, 0.75f});
    }
    Presenter& presenter() { return world.System<Presenter>(); }
    EventSystem& events() { return world.System<EventSystem>(); }
    // What a tap at a top-left point hits.
    GameObject* HitAt(Vector2 topLeft) {
        return events().Raycast({topLeft.x, float(Screen::Height()) - topLeft.y}).gameObject.Get();
    }
    GameObject* Panel(const char* name, GameObject* parent, Color color, Vector2 anchorMin, Vector2 anchorMax) {
        GameObject* go = world.CreateGameObject(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->m_anchorMin = anchorMin;
        rect->m_anchorMax = anchorMax;
        rect->m_sizeDelta = {0, 0};
        go->AddComponent<Image>()->m_color = color;
        return go;
    }

    World world;
    GameObject* background = nullptr;
    GameObject* hitArea = nullptr;
    GameObject* popup = nullptr;
    GameObject* card = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(CulledCanvasTest, AnAlphaZeroGroupDrawsNothingAndStillTakesTapsWhileItBlocks) {
    // Hidden the way a screen is before it shows: alpha 0, pointers let through.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    const gfx::Texture2D hidden = presenter().Capture();
    EXPECT_EQ(presenter().GeometryCallCount(), 1);  // the background alone
    EXPECT_EQ(presenter().CulledCommandCount(), 1);  // what it covers
    EXPECT_EQ(At(hidden, 100, 200), (Color32{255, 242, 224, 255}));
    EXPECT_EQ(At(hidden, 10, 390), (Color32{255, 242, 224, 255}));  // the hit area does not show
    EXPECT_EQ(HitAt({100, 200}), background);
    EXPECT_EQ(HitAt({10, 390}), hitArea);  // invisible, still hit

    // Starting to show: still alpha 0 but blocking, as the first frame of a fade.
    group->SetBlocksRaycasts(true);
    EXPECT_TRUE(SamePixels(presenter().Capture(), hidden));
    EXPECT_EQ(HitAt({100, 150}), card);
    EXPECT_EQ(HitAt({10, 390}), popup);
}

TEST_F(CulledCanvasTest, APartlyTransparentGroupStillDrawsAndCullingChangesNoPixel) {
    for (float alpha : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(alpha);
        group->SetAlpha(alpha);
        presenter().SetCulling(true);
        const gfx::Texture2D culled = presenter().Capture();
        const int triangles = presenter().DrawnTriangleCount();
        presenter().SetCulling(false);
        const gfx::Texture2D whole = presenter().Capture();
        EXPECT_TRUE(SamePixels(culled, whole));
        EXPECT_LT(triangles, presenter().DrawnTriangleCount());  // what the background covers is left out
        const Color32 dimmed = At(culled, 10, 10), inCard = At(culled, 100, 120);
        if (alpha == 0.0f) {
            EXPECT_EQ(dimmed, (Color32{255, 242, 224, 255}));
        } else {
            EXPECT_LT(dimmed.r, 255);  // the dim shows
            EXPECT_GT(inCard.r, dimmed.r);  // and the card over it
        }
    }
}

}  // namespace
}  // namespace engine
