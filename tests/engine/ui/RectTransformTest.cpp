// Rect transforms: where anchors, pivots and offsets put a rect, and how the
// canvas maps it onto the screen.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

// Adds nothing to the shared fixture; it gives these tests their suite name, which the safe area
// test at the end also uses.
class RectTransformTest : public UiFixture {};

// Compares x and y only and ignores z. The text names the table row or corner when a check fails.
void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, WorldCornersFollowAnchorsPivotAndPosition) {
    // Screen 400 x 800, scale 1: canvas world space is screen pixels from the bottom-left.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 bottomLeft, topRight;
    } cases[] = {
        {"centered", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 375}, {250, 425}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 730}, {110, 780}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {355, 5}, {395, 45}},
        {"stretched with 10 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {390, 790}},
        {"stretched width, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 700}, {400, 800}},
        {"off-center pivot moves the rect, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 400}, {300, 450}},
    };
    for (const Case& c : cases) {
        RectTransform* r = Element(c.name, {}, {}, nullptr, c.anchorMin, c.anchorMax, c.pivot);
        // The size delta is added to the distance between the anchors. With both anchors on one
        // point it is the size itself; stretched over a width of 400, a delta of -20 leaves 380.
        r->SetSizeDelta(c.sizeDelta);
        // Moves the pivot relative to the anchor. In the top-left row the anchor is at (0, 800),
        // so (10, -20) puts the top edge at 780 and, with a height of 50, the bottom at 730.
        r->SetAnchoredPosition(c.anchored);
        const auto corners = r->GetWorldCorners();
        ExpectNear(corners[0], c.bottomLeft, c.name);
        ExpectNear(corners[2], c.topRight, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheEdgesSeenFromTheAnchors) {
    RectTransform* r = Element("panel", {}, {}, nullptr, {0, 0}, {1, 1});
    r->SetOffsetMin({10, 20});
    // The maximum offset counts from the top-right anchor, so negative values pull the edges
    // inward: 400 - 30 = 370 and 800 - 40 = 760.
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->GetRect().Size(), Vector2(360, 740));
    EXPECT_EQ(r->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->OffsetMax(), Vector2(-30, -40));
    const auto corners = r->GetWorldCorners();
    ExpectNear(corners[0], {10, 20}, "bottom-left");
    ExpectNear(corners[2], {370, 760}, "top-right");
}

TEST_F(RectTransformTest, ChildRectsFollowTheirParentsSizeAndAMoveOfTheTransformItself) {
    RectTransform* parent = Element("parent", {0, 0}, {200, 200});
    // Stretched along the parent's bottom edge, with a fixed height and its pivot on that edge.
    RectTransform* child = Element("child", {0, 0}, {0, 0}, parent->GetGameObject(), {0, 0}, {1, 0}, {0.5f, 0});
    child->SetSizeDelta({0, 20});
    EXPECT_EQ(child->GetRect().Size(), Vector2(200, 20));
    parent->SetSizeDelta({300, 100});
    // The parent, now 300 x 100 around (200, 400), has its bottom-left corner at (50, 350), and
    // the child moves there without being touched.
    ExpectNear(child->GetWorldCorners()[0], {50, 350}, "child follows the resized parent");

    // A move tween writes the Transform; the rect takes that as its new anchored position.
    Transform* t = child->GetTransform();
    t->SetLocalPosition(t->LocalPosition() + Vector3{15, 5, 0});
    EXPECT_EQ(child->AnchoredPosition(), Vector2(15, 5));
    parent->SetSizeDelta({100, 100});
    // The shrunk parent's corner is at (150, 350). The move of (15, 5) is added to it, so it was
    // stored as an offset and not as a fixed place.
    ExpectNear(child->GetWorldCorners()[0], {165, 355}, "kept after the parent changes again");
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalPointsThroughScaleAndRotation) {
    RectTransform* r = Element("rotated", {0, 0}, {100, 100});
    r->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    r->GetTransform()->SetLocalScale({2, 2, 1});
    Vector2 local;
    // The output is read only when the call succeeds, hence the assert. The point (0, 60) from the
    // center turns back to (60, 0) and is then halved to (30, 0).
    ASSERT_TRUE(Canvas::ScreenPointToLocalPointInRectangle(r, {200, 460}, local));  // 60 px above the center
    EXPECT_NEAR(local.x, 30.0f, 1e-3f);  // rotated a quarter turn: up on screen is +x locally, halved by the scale
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Scaled by 2, the rect reaches 100 px from the center, up to y 500. The two probes lie 5 px
    // on either side of that edge.
    EXPECT_TRUE(Canvas::RectangleContainsScreenPoint(r, {200, 495}));
    EXPECT_FALSE(Canvas::RectangleContainsScreenPoint(r, {200, 505}));
    r->GetTransform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(Canvas::ScreenPointToLocalPointInRectangle(r, {200, 400}, local));  // no inverse: no point
}

// The blend averages the logarithms of the two ratios. For 2160 x 960 these are 2 and 0.5, whose
// logs cancel out to a scale of 1; a plain average would give 1.25.
TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrABlendInLogSpace) {
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->m_referenceResolution = {1080, 1920};
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vector2 screen;
        float match, scale;
        // Rows that leave out the mode match width or height. In the Expand rows the match value
        // has no effect: the smaller of the two ratios wins, 0.375 over about 1.185 for 1280 x
        // 720.
        Mode mode = Mode::MatchWidthOrHeight;
    } cases[] = {
        {{540, 960}, 0.0f, 0.5f},  {{540, 960}, 1.0f, 0.5f},   // same aspect: either way
        {{1280, 720}, 0.0f, 1280.0f / 1080.0f}, {{1280, 720}, 1.0f, 0.375f},
        {{2160, 960}, 0.5f, 1.0f},                             // 2x wide and 0.5x high blend to 1x
        // Expand fits the whole reference area: by height in landscape, by width on a tall phone.
        {{1280, 720}, 0.0f, 0.375f, Mode::Expand}, {{1080, 2400}, 1.0f, 1.0f, Mode::Expand},
    };
    for (const Case& c : cases) {
        Screen::SetSize(int(c.screen.x), int(c.screen.y));
        scaler->m_matchWidthOrHeight = c.match;
        scaler->m_screenMatchMode = c.mode;
        // The scale is read before the layout update, so it has to follow the new screen size and
        // fields straight away.
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas rect takes its new size here. In canvas units it is the screen divided by the
        // scale, which is what the two checks below multiply back.
        canvas->UpdateLayout();
        const Vector2 size = canvas->GetComponent<RectTransform>()->GetRect().Size();
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2f);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2f);
    }
    // Viewport <-> canvas units.
    Screen::SetSize(540, 960);
    // The last row of the table left the scaler on Expand with a match of 1, so both are set again
    // before the conversions.
    scaler->m_matchWidthOrHeight = 0;
    scaler->m_screenMatchMode = Mode::MatchWidthOrHeight;
    EXPECT_EQ(canvas->CanvasSize(), Vector2(1080, 1920));
    // Half of 1080 and a quarter of 1920, in canvas units and not in the 540 x 960 screen pixels.
    EXPECT_EQ(canvas->ViewportToCanvasPoint({0.5f, 0.25f}), Vector2(540, 480));
    EXPECT_EQ(canvas->CanvasToViewportPoint({540, 480}), Vector2(0.5f, 0.25f));
}

TEST_F(RectTransformTest, ElementsOfAScaledCanvasLandOnScreenPixels) {
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->m_referenceResolution = {800, 1600};  // screen 400 x 800: scale 0.5
    // The scaler was added to an existing canvas, so its scale is applied here before any corner
    // is read.
    canvas->UpdateLayout();
    RectTransform* r = Element("button", {0, 0}, {200, 100}, nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0});
    const auto corners = r->GetWorldCorners();
    ExpectNear(corners[0], {150, 0}, "bottom-left in pixels");
    // 200 x 100 units at scale 0.5 become 100 x 50 px, centered on x 200 and standing on the
    // bottom edge.
    ExpectNear(corners[2], {250, 50}, "top-right in pixels");
}

}  // namespace
}  // namespace engine::testing_ui

#include "engine/ui/SafeArea.h"

namespace engine::testing_ui {
namespace {

TEST_F(RectTransformTest, SafeAreaKeepsItsRectOffTheScreensInsets) {
    RectTransform* safe = Element("Safe", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    auto* area = safe->GetGameObject()->AddComponent<SafeArea>();
    // With no insets set, the stretched rect still covers the full screen.
    EXPECT_EQ(safe->WorldRect(), (Rect{0, 0, 400, 800}));
    Screen::SetSafeAreaInsets({10, 40, 20, 60});  // left, bottom, right, top in pixels
    // Called directly, so the new insets take effect without waiting for a frame. The size becomes
    // 400 - 10 - 20 = 370 by 800 - 40 - 60 = 700.
    area->Apply();
    EXPECT_EQ(safe->WorldRect(), (Rect{10, 40, 370, 700}));
}

}  // namespace
}  // namespace engine::testing_ui
