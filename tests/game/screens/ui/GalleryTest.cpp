// The UI gallery scene end to end: it loads without errors at phone, tablet and
// landscape sizes, draws, and a tap or drag through Input reaches its widgets.
// It shows the game's UI helpers beside the engine's widgets, so it runs with
// the game's components registered.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class GalleryTest : public ::testing::Test {
protected:
    void Load(int w, int h) {
        presenter = &world.System<Presenter>();
        presenter->CreateOffscreen(w, h);
        world.Scenes().SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
        auto load = world.Scenes().LoadSceneAsync("ui_gallery");
        ASSERT_TRUE(world.RunUntil([&] { return load->IsDone(); }, 10));
        ASSERT_EQ(load->Error(), "");
        world.RunFor(0.2);
    }
    GameObject* Find(const char* path) {
        for (GameObject* g : world.AllGameObjects())
            if (Transform* t = g->GetTransform()->Find(path)) return t->GetGameObject();
        return nullptr;
    }
    // The center of an element, top-left screen pixels (what the platform reports).
    Vector2 CenterOf(GameObject* g) {
        const Rect r = g->GetComponent<RectTransform>()->WorldRect();
        return {r.Center().x, float(Screen::Height()) - r.Center().y};
    }
    void Queue(PointerEvent::Kind kind, Vector2 p) { world.System<Input>().QueuePointer({kind, 0, p}); }

    World world;
    Presenter* presenter = nullptr;
};

TEST(GallerySceneTest, DrawsEveryWidgetWithoutErrorsAtEachSize) {
    for (auto [w, h] : {std::pair{540, 960}, {1080, 1920}, {1280, 720}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        ScopedLogCapture cap;
        World fresh;
        auto& p = fresh.System<Presenter>();
        p.CreateOffscreen(w, h);
        fresh.Scenes().SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
        auto load = fresh.Scenes().LoadSceneAsync("ui_gallery");
        ASSERT_TRUE(fresh.RunUntil([&] { return load->IsDone(); }, 10));
        ASSERT_EQ(load->Error(), "");
        fresh.RunFor(0.2);
        const gfx::Texture2D shot = p.Capture();
        EXPECT_GT(p.DrawnTriangleCount(), 200);
        EXPECT_EQ(cap->Count(LogLevel::Error), 0u);
        EXPECT_EQ(cap->Count(LogLevel::Warning), 0u);
        // The title is white text on the dark background, at the top center.
        int white = 0;
        for (int y = h - h / 12; y < h; ++y)
            for (int x = w / 3; x < 2 * w / 3; ++x)
                if (shot.GetPixel32(x, y).r > 240 && shot.GetPixel32(x, y).b > 240) ++white;
        EXPECT_GT(white, 50);
    }
}

TEST_F(GalleryTest, TapsAndDragsThroughInputReachTheWidgets) {
    Load(540, 960);
    GameObject* status = Find("Safe/Column/Content/Status");
    ASSERT_NE(status, nullptr);
    GameObject* play = Find("Content/ButtonsCard/Body/Play");
    ASSERT_NE(play, nullptr);
    const Vector2 at = CenterOf(play);
    Queue(PointerEvent::Kind::Down, at);
    world.Tick();
    Queue(PointerEvent::Kind::Up, at);
    world.Tick();
    EXPECT_EQ(status->GetComponent<Text>()->GetText(), "Play pressed");

    // The disabled button does nothing.
    const Vector2 locked = CenterOf(Find("Content/ButtonsCard/Body/Locked"));
    Queue(PointerEvent::Kind::Down, locked);
    Queue(PointerEvent::Kind::Up, locked);
    world.Tick();
    EXPECT_EQ(status->GetComponent<Text>()->GetText(), "Play pressed");

    // Dragging the palette left scrolls it.
    GameObject* strip = Find("Content/ScrollCard/Body/Strip");
    ASSERT_NE(strip, nullptr);
    const float before = strip->GetComponent<RectTransform>()->AnchoredPosition().x;
    Vector2 p = CenterOf(Find("Content/ScrollCard/Body/Strip/Color3"));
    Queue(PointerEvent::Kind::Down, p);
    for (int i = 0; i < 10; ++i) {
        p.x -= 15;
        Queue(PointerEvent::Kind::Move, p);
        world.Tick();
    }
    Queue(PointerEvent::Kind::Up, p);
    world.Tick();
    EXPECT_LT(strip->GetComponent<RectTransform>()->AnchoredPosition().x, before - 100);
    EXPECT_EQ(status->GetComponent<Text>()->GetText(), "Play pressed");  // a drag is not a tap on a color
}

}  // namespace
}  // namespace engine
