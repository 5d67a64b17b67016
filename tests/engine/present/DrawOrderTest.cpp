// One renderer, one order: world sprites by sorting order, then screen-space
// canvases by their sorting order, elements in hierarchy order.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using gfx::Color32;

// Sprite order and canvas order are separate scales: a canvas covers a world sprite whatever their
// numbers. The sample points are picked so that each shows a different layer on top.
TEST(DrawOrderTest, CanvasesDrawOverTheWorldInSortingThenHierarchyOrder) {
    World world;
    auto& presenter = world.System<Presenter>();
    presenter.CreateOffscreen(100, 100);
    auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto* sprite = world.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->GetTransform()->SetLocalScale({20, 20, 1});
    sprite->m_color = Color::Red();
    sprite->m_sortingOrder = 1000;

    // The panels sit centered on the 100 x 100 target. Wide spans 20 to 80 both ways, so it misses
    // y = 10; Second spans x 30 to 70, so x = 5 shows First, which fills the target.
    auto panel = [&](const char* name, Canvas* canvas, Color color, Vector2 size) {
        GameObject* go = world.CreateGameObject(name);
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        go->AddComponent<RectTransform>()->m_sizeDelta = size;
        go->AddComponent<Image>()->m_color = color;
        return go;
    };
    auto* top = world.CreateGameObject("Top")->AddComponent<Canvas>();
    top->m_sortingOrder = 5;
    auto* bottom = world.CreateGameObject("Bottom")->AddComponent<Canvas>();
    panel("Wide", top, Color::Green(), {60, 60});
    GameObject* first = panel("First", bottom, Color::Blue(), {100, 100});
    panel("Second", bottom, Color::White(), {40, 100});

    // Captures a new frame on each call, so the changes to siblings and sorting order below take
    // effect.
    auto at = [&](int x, int y) { return presenter.Capture().GetPixel32(x, y); };
    EXPECT_EQ(at(50, 50), (Color32{0, 255, 0, 255}));    // the higher canvas, though created first
    EXPECT_EQ(at(50, 10), (Color32{255, 255, 255, 255})); // later sibling over earlier
    EXPECT_EQ(at(5, 50), (Color32{0, 0, 255, 255}));     // the UI over a world sprite of order 1000
    first->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(at(50, 10), (Color32{0, 0, 255, 255}));
    // Top now sorts below the other canvas, whose full-size First hides the green panel at the
    // center.
    top->m_sortingOrder = -5;
    EXPECT_EQ(at(50, 50), (Color32{0, 0, 255, 255}));

    // A canvas is one entry here however many panels it holds: one sprite and two canvases make 3.
    // The sprite of order 1000 still comes before the canvas of order -5.
    const auto order = world.System<RenderSystem>().Sorted();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], static_cast<IDrawable*>(sprite));
    EXPECT_EQ(order[1], static_cast<IDrawable*>(top));
}

}  // namespace
}  // namespace engine
