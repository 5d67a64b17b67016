/*
 * Tests three ways of making a background follow the camera: a layer that moves by its distance, a
 * row of tiles that wraps or shifts, and a row that recycles its tiles. The fixture supplies a
 * camera with a 10 by 10 view and rows of square tiles. A test sets the component's fields,
 * activates the row where there is one, moves the camera and then calls Step or Place directly, so
 * the results do not depend on frame timing.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/motion/Parallax.h"
#include "game/motion/ParallaxLoop.h"
#include "game/motion/Recycle.h"

using namespace engine;
using namespace game::motion;

namespace {

// A square screen and a camera of half-height 5: the view is 10 units wide.
struct ParallaxFixture : ::testing::Test {
    World world{World::Options{0.1}};
    // The initialiser uses the world to create the camera, so the world has to stay declared above
    // it: members are initialised in the order of their declaration.
    Camera* camera = [this] {
        Screen::SetSize(100, 100);
        GameObject* go = world.CreateGameObject("camera");
        auto* c = go->AddComponent<Camera>();
        c->SetOrthographicSize(5);
        return c;
    }();
    void MoveCamera(float x, float y = 0) { camera->GetTransform()->SetPosition(Vector3(x, y, -10)); }

    // A row of `count` plain squares scaled to `width`, left edges from 0 (created inactive).
    GameObject* Row(int count, float width) {
        GameObject* row = world.CreateGameObject("row");
        // Inactive until the test has set the component's camera and options, which the component
        // needs when it starts.
        row->SetActive(false);
        for (int i = 0; i < count; ++i) {
            GameObject* tile = world.CreateGameObject("tile" + std::to_string(i));
            tile->AddComponent<SpriteRenderer>();
            tile->GetTransform()->SetParent(row->GetTransform());
            tile->GetTransform()->SetLocalScale(Vector3(width, 1, 1));
            // Tile i is centred at width * (i + 0.5), so three tiles of width 10 sit at 5, 15 and
            // 25 and touch without gaps.
            tile->GetTransform()->SetPosition(Vector3(width * (float(i) + 0.5f), 0, 0));
        }
        return row;
    }
    // Goes by child index. ParallaxLoop reorders the children when it wraps a tile but Recycle
    // does not, so the same index can mean a different tile after a loop's step.
    static float CenterX(const GameObject* row, int child) { return row->GetTransform()->GetChild(child)->Position().x; }
    static std::string ChildName(const GameObject* row, int child) { return row->GetTransform()->GetChild(child)->GetGameObject()->Name(); }
};

TEST_F(ParallaxFixture, LayerFollowsTheCameraByItsDistance) {
    auto* layer = world.CreateGameObject("layer")->AddComponent<Parallax>();
    layer->m_camera = camera;
    layer->m_zeroPosition = Vector3(1, 2, 0);
    // The layer moves by the camera's position times (1 - 1 / distance). With the camera at (10,
    // 4), distance 2 adds (5, 2), distance 1 adds nothing and distance -1 adds (20, 8).
    struct Case { float distance; bool constY; float x, y; } cases[] = {
        {1, false, 1, 2},        // stays put in the world
        {2, false, 1 + 5, 2 + 2},  // half the camera's movement
        {2, true, 1 + 5, 2},     // vertical camera motion ignored
        {-1, false, 1 + 20, 2 + 8},
    };
    MoveCamera(10, 4);
    for (const Case& c : cases) {
        layer->m_distance = c.distance;
        layer->m_constY = c.constY;
        layer->Place();
        EXPECT_FLOAT_EQ(layer->GetTransform()->Position().x, c.x) << c.distance;
        EXPECT_FLOAT_EQ(layer->GetTransform()->Position().y, c.y) << c.distance;
    }
    // The formula divides by the distance, so 0 is refused as a content error rather than giving
    // an infinite position.
    layer->m_distance = 0;
    EXPECT_THROW(layer->Place(), ContentException);
}

TEST_F(ParallaxFixture, LoopWrapsTheTileThatLeavesTheViewToTheOtherEnd) {
    MoveCamera(5);  // view 0..10
    GameObject* row = Row(3, 10);
    auto* loop = row->AddComponent<ParallaxLoop>();
    loop->m_targetCamera = camera;
    // Shifting is off so that wrapping alone moves the tiles and their positions stay round
    // numbers.
    loop->m_shift = false;
    row->SetActive(true);

    MoveCamera(15);  // view 10..20: the first tile's right edge is exactly the view's left edge
    loop->Step();
    // Touching the edge does not count as having left, so the tile stays.
    EXPECT_FLOAT_EQ(CenterX(row, 0), 5);
    // The view now starts at 10.5, past the first tile's right edge at 10. The tile moves on by
    // the row's width, from 5 to 35, and becomes the last child.
    MoveCamera(15.5f);
    loop->Step();
    EXPECT_EQ(ChildName(row, 2), "tile0") << "child order follows the row";
    EXPECT_FLOAT_EQ(CenterX(row, 2), 35);
    EXPECT_FLOAT_EQ(CenterX(row, 0), 15);

    MoveCamera(5);  // back left: view 0..10; tiles whose left edge is past the view's right go round to the front
    // The tiles stand at 15, 25 and 35. Those at 35 and 25 start beyond 10 and go back by 30 to 5
    // and -5; the one at 15 starts exactly at 10 and stays.
    loop->Step();
    EXPECT_EQ(ChildName(row, 0), "tile2");
    EXPECT_FLOAT_EQ(CenterX(row, 0), -5);
    EXPECT_EQ(ChildName(row, 1), "tile0");
    EXPECT_FLOAT_EQ(CenterX(row, 1), 5);
    EXPECT_FLOAT_EQ(CenterX(row, 2), 15);
}

TEST_F(ParallaxFixture, LoopWrapsSeveralTilesWhenTheCameraJumpsSeveralRows) {
    MoveCamera(5);
    GameObject* row = Row(3, 10);
    auto* loop = row->AddComponent<ParallaxLoop>();
    loop->m_targetCamera = camera;
    loop->m_shift = false;
    row->SetActive(true);
    MoveCamera(70);  // view 65..75, more than two row widths on
    // One step must wrap as often as needed. Each tile goes round twice, 60 units on, so the row
    // ends in its original order with the first tile covering 60 to 70.
    loop->Step();
    EXPECT_FLOAT_EQ(CenterX(row, 0), 65);
    EXPECT_FLOAT_EQ(CenterX(row, 1), 75);
    EXPECT_FLOAT_EQ(CenterX(row, 2), 85);
    EXPECT_EQ(ChildName(row, 0), "tile0");
}

TEST_F(ParallaxFixture, LoopShiftsAgainstTheCameraByItsDepth) {
    MoveCamera(5);
    GameObject* row = Row(3, 10);
    auto* loop = row->AddComponent<ParallaxLoop>();
    loop->m_targetCamera = camera;
    loop->m_depth = 2;
    // Wrapping is off, which leaves the shift alone: the camera moves by (4, 2), and at depth 2
    // the tiles go half as far the other way, from 5 to 3 and from 0 to -1.
    loop->m_cycle = false;
    row->SetActive(true);
    MoveCamera(9, 2);
    loop->Step();
    EXPECT_FLOAT_EQ(CenterX(row, 0), 3);
    EXPECT_FLOAT_EQ(row->GetTransform()->GetChild(0)->Position().y, -1);
}

TEST_F(ParallaxFixture, LoopWithoutTilesOrWidthIsAContentError) {
    MoveCamera(5);
    GameObject* empty = Row(0, 10);
    auto* loop = empty->AddComponent<ParallaxLoop>();
    loop->m_targetCamera = camera;
    empty->SetActive(true);
    MoveCamera(6);
    // Both errors come from Step; activating the row does not throw.
    EXPECT_THROW(loop->Step(), ContentException);

    GameObject* flat = Row(2, 0);
    auto* flatLoop = flat->AddComponent<ParallaxLoop>();
    flatLoop->m_targetCamera = camera;
    flatLoop->m_shift = false;
    flat->SetActive(true);
    MoveCamera(30);
    EXPECT_THROW(flatLoop->Step(), ContentException) << "a row of width 0 would never stop wrapping";
}

TEST_F(ParallaxFixture, RecyclePlacesTilesAndWrapsThemRoundTheView) {
    MoveCamera(5);
    GameObject* row = Row(3, 10);
    auto* recycle = row->AddComponent<Recycle>();
    recycle->m_targetCamera = camera;
    // Activation puts the first two tiles at these positions. The third has no entry, so it keeps
    // the position set on the next line.
    recycle->m_positionsAtZero = {Vector3(5, 0, 0), Vector3(15, 1, 0)};  // shorter than the row
    row->GetTransform()->GetChild(2)->SetPosition(Vector3(25, 3, 0));
    row->SetActive(true);
    EXPECT_FLOAT_EQ(recycle->TotalWidth(), 30);
    EXPECT_FLOAT_EQ(CenterX(row, 1), 15);
    EXPECT_FLOAT_EQ(row->GetTransform()->GetChild(1)->Position().y, 1);
    EXPECT_FLOAT_EQ(row->GetTransform()->GetChild(2)->Position().y, 3) << "the extra tile stays where it was";

    MoveCamera(16);  // the view's left edge (11) passed the first tile's right edge (10)
    recycle->Step();
    // The wrapped tile moved from 5 by the total width of 30. It is still child 0, because only
    // the list returned by Tiles is reordered.
    EXPECT_FLOAT_EQ(CenterX(row, 0), 35);
    EXPECT_FLOAT_EQ(recycle->Tiles().front().transform->Position().x, 15);
    MoveCamera(4);  // left edge -1: tiles come round to the front until it is covered
    // The last tile comes from 35 to 5 and covers 0 to 10, which does not reach -1 yet, so the
    // next one follows from 25 to -5.
    recycle->Step();
    EXPECT_FLOAT_EQ(CenterX(row, 0), 5);
    EXPECT_EQ(recycle->Tiles().front().transform->GetGameObject()->Name(), "tile2");
    EXPECT_FLOAT_EQ(recycle->Tiles().front().transform->Position().x, -5);
}

TEST_F(ParallaxFixture, ATileDestroyedInTheSceneLeavesBothKindsOfRow) {
    MoveCamera(5);
    GameObject* loopRow = Row(3, 10);
    auto* loop = loopRow->AddComponent<ParallaxLoop>();
    loop->m_targetCamera = camera;
    loop->m_shift = false;
    loopRow->SetActive(true);
    GameObject* recycleRow = Row(3, 10);
    auto* recycle = recycleRow->AddComponent<Recycle>();
    recycle->m_targetCamera = camera;
    recycleRow->SetActive(true);

    Object::Destroy(loopRow->GetTransform()->GetChild(1)->GetGameObject());
    Object::Destroy(recycleRow->GetTransform()->GetChild(1)->GetGameObject());
    world.Tick();  // destruction takes effect at the end of the frame
    MoveCamera(40);
    loop->Step();
    recycle->Step();
    // The destroyed tile must be dropped from the lists before they are used, as its transform is
    // gone.
    EXPECT_EQ(loop->Tiles().size(), 2u);
    EXPECT_EQ(recycle->Tiles().size(), 2u);
    EXPECT_FLOAT_EQ(recycle->TotalWidth(), 20) << "the row is one tile shorter";
}

}  // namespace
