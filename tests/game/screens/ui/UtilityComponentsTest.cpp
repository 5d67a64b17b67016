/*
 * Drives small screen components on a world that is ticked by hand, so time moves only as far as a
 * test asks. A test creates game objects in the fixture's world, wires the components' public
 * fields, then calls the component directly or runs frames and reads the outcome off transforms,
 * images, anchors or the global time scale. Order matters where a component reads its fields on
 * activation: the button and skeleton tests build their object inactive and switch it on once the
 * wiring is complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/contracts/Request.h"
#include "game/screens/ui/ButtonAnimator.h"
#include "game/screens/ui/ChangeScale.h"
#include "game/screens/ui/MultiAnimation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/screens/ui/ContentSwitcher.h"
#include "game/screens/ui/DebugOnly.h"
#include "game/screens/ui/FastForward.h"
#include "game/screens/ui/PermanentMovement.h"
#include "game/screens/ui/PopupUIController.h"
#include "game/screens/ui/TintFlickering.h"
#include "game/screens/ui/ToggleAnimator.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace game::screens;

namespace {

// Frame length in seconds handed to the world, so Frames(10) covers 0.1 s and Frames(20) covers
// 0.2 s.
constexpr double Dt = 0.01;

struct UtilityFixture : ::testing::Test {
    // gtest builds a new fixture for each test, so objects created in one test are not there in
    // the next.
    World world{World::Options{Dt}};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
};

TEST_F(UtilityFixture, FastForwardKeepsSpeedUntilTheLastRequestEnds) {
    auto* ff = world.CreateGameObject("ff")->AddComponent<FastForward>();
    ff->Faster();
    // Requests are counted, not toggled: two Faster calls and one Slower leave one outstanding, so
    // the scale stays at 4. The second Slower brings the count to zero and the scale to 1.
    ff->Faster();
    ff->Slower();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 4.0f);
    ff->Slower();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    ff->Slower();  // one too many still leaves normal speed
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UtilityFixture, ButtonAnimatorOnADisabledButtonIgnoresThePressButRestoresOnRelease) {
    GameObject* go = world.CreateGameObject("button");
    // Stays inactive until both sprites are set. The release further down expects rounded.png
    // back, a name given only to the image, so the animator has to take it from there.
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    image->m_sprite = "sprites/ui/rounded.png";
    auto* button = go->AddComponent<Button>();
    auto* animator = go->AddComponent<ButtonAnimator>();
    animator->m_pressedSprite = "sprites/ui/ring.png";
    go->SetActive(true);
    PointerEventData e;

    animator->OnPointerDown(e);
    EXPECT_TRUE(animator->IsPressed());
    EXPECT_EQ(image->m_sprite, AssetKey("sprites/ui/ring.png"));
    // Ten frames are 0.1 s, by which time the shrink to 0.95 must have settled within 1e-4.
    Frames(10);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 0.95f, 1e-4);

    // The button is disabled while it is held down. The release must still undo the press, or the
    // button would stay small with the pressed sprite; only a new press is refused.
    button->SetInteractable(false);
    animator->OnPointerUp(e);
    EXPECT_EQ(image->m_sprite, AssetKey("sprites/ui/rounded.png"));
    Frames(10);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 1e-4) << "restored although not interactable";
    animator->OnPointerDown(e);
    EXPECT_FALSE(animator->IsPressed());
    EXPECT_EQ(image->m_sprite, AssetKey("sprites/ui/rounded.png"));
    Frames(10);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 1e-4);

    animator->SetNormalSprite("sprites/ui/check.png");
    EXPECT_EQ(image->m_sprite, AssetKey("sprites/ui/check.png")) << "shown at once while not pressed";
}

TEST_F(UtilityFixture, PopupResolvesItsRequestOnceAfterHiding) {
    auto* popup = world.CreateGameObject("popup")->AddComponent<PopupUIController>();
    popup->AfterHide();  // hidden without a request: nothing to resolve, no crash
    auto request = std::make_shared<game::Request>();
    int resolved = 0;
    request->OnResolved([&] { ++resolved; });
    popup->OnRequest(request);
    // Resolves the request and lets go of it. With CurrentRequest null, the third AfterHide has
    // nothing left to resolve and the count stays at 1.
    popup->AfterHide();
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(popup->CurrentRequest(), nullptr);
    popup->AfterHide();
    EXPECT_EQ(resolved, 1);
}

TEST_F(UtilityFixture, TintSitsAtColourAWhileTheCosineIsNegative) {
    GameObject* go = world.CreateGameObject("tint");
    auto* tint = go->AddComponent<TintFlickering>();
    // The component starts with an offset of its own in [0, pi). Setting it to zero below makes
    // the expected colours depend on the time argument alone.
    EXPECT_GE(tint->offset, 0.0f);
    EXPECT_LT(tint->offset, std::numbers::pi_v<float>);
    tint->offset = 0;
    tint->m_period = 1;
    tint->m_a = Color(1, 0, 0, 1);
    tint->m_b = Color(0, 0, 1, 1);
    const float pi = std::numbers::pi_v<float>;
    // With m_a red and m_b blue, the expected red is 1 - max(0, cos t). At pi/3 the cosine is 0.5,
    // giving 0.5; just past pi/2 it is about -0.01, which clamps to 0 and gives full red until 1.5
    // pi.
    struct Case { float t, red; } cases[] = {{0, 0}, {pi / 3, 0.5f}, {pi / 2 + 0.01f, 1}, {pi, 1}, {1.5f * pi - 0.01f, 1}, {2 * pi, 0}};
    for (const Case& c : cases) EXPECT_NEAR(tint->ColorAt(c.t).r, c.red, 1e-2) << c.t;
}

TEST_F(UtilityFixture, PermanentMovementDriftsWithASineOnTop) {
    auto* mover = world.CreateGameObject("cloud")->AddComponent<PermanentMovement>();
    mover->m_speed = Vector3(2, 0, 0);
    mover->m_sinAmplitude = Vector3(0, 1, 0);
    mover->m_sinPeriod = 1;
    float t = 0;
    // A hundred steps of 0.05 s make 5 s: the drift is 2 * 5 = 10 on x, while y must equal sin(5),
    // about -0.96, and not the sum of a hundred sines. Time is advanced before Step, so the last
    // call sees t = 5.
    for (int i = 0; i < 100; ++i) {
        t += 0.05f;
        mover->Step(t, 0.05f);
    }
    EXPECT_NEAR(mover->GetTransform()->Position().x, 10.0f, 1e-3);
    EXPECT_NEAR(mover->GetTransform()->Position().y, std::sin(5.0f), 1e-3) << "the sine does not accumulate";
}

TEST_F(UtilityFixture, SwitcherAndDebugOnlyShowWhatTheyShould) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    auto* switcher = world.CreateGameObject("switch")->AddComponent<ContentSwitcher>();
    switcher->m_defaultContent = a;
    switcher->m_alternativeContent = b;
    // The fields are filled in after the component is added, so a tick runs before the default
    // state is read. Nothing has called the switcher by then.
    world.Tick();
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    switcher->SetAlternative();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());

    GameObject* debug = world.CreateGameObject("debug");
    // No tick lies between this and the check, so the object has to go inactive while the
    // component is being added.
    debug->AddComponent<DebugOnly>();
    EXPECT_FALSE(debug->ActiveSelf());
}

TEST_F(UtilityFixture, ChangeScaleTweensAndMultiAnimationLayersTracks) {
    auto* grow = world.CreateGameObject("card")->AddComponent<ChangeScale>();
    grow->m_scale = Vector3(2, 3, 1);
    grow->m_time = 0.1f;
    grow->Change();
    // Twice the tween time of 0.1 s, so the scale must rest exactly on its target and not merely
    // near it.
    Frames(20);
    EXPECT_FLOAT_EQ(grow->GetTransform()->LocalScale().y, 3);

    GameObject* go = world.CreateGameObject("tovik");
    go->SetActive(false);
    auto* skeleton = go->AddComponent<skeleton::SkeletonAnimation>();
    skeleton->m_skeletonData = "skeletons/tovik/skeleton.json";
    auto* multi = go->AddComponent<MultiAnimation>();
    multi->m_skeleton = skeleton;
    multi->m_animations = {"walk", "talk"};
    go->SetActive(true);
    world.Tick();
    // The position in m_animations is the track number: "walk" plays on track 0 and "talk" on
    // track 1, both looping.
    for (int track = 0; track < 2; ++track) {
        auto* entry = skeleton->GetAnimationState()->GetCurrent(track);
        ASSERT_NE(entry, nullptr) << track;
        EXPECT_EQ(entry->GetAnimation().Name(), multi->m_animations[size_t(track)]);
        EXPECT_TRUE(entry->Loop());
    }
}

TEST_F(UtilityFixture, ToggleSlidesTheKnobAndTintsTheTrack) {
    GameObject* go = world.CreateGameObject("toggle");
    auto* background = go->AddComponent<Image>();
    GameObject* knobObject = world.CreateGameObject("knob");
    knobObject->GetTransform()->SetParent(go->GetTransform());
    // Nothing here adds a RectTransform by hand; it is looked up once the Image is on the knob,
    // and the ASSERT below ends the test before a null could become m_head.
    auto* knob = knobObject->AddComponent<Image>()->GetGameObject()->GetComponent<RectTransform>();
    ASSERT_NE(knob, nullptr);
    auto* toggle = go->AddComponent<ToggleAnimator>();
    toggle->m_head = knob;
    toggle->m_background = background;
    toggle->m_offColor = Color(0.5f, 0.5f, 0.5f, 1);
    toggle->m_onColor = Color(0, 1, 0, 1);
    toggle->m_time = 0.1f;
    std::vector<bool> inverse;
    // Receives the negated state: SetState(true) delivers false and SetState(false) delivers true.
    // The final comparison also proves that a slide raises the event once, not once per frame.
    toggle->m_inverseEvent.Subscribe([&](bool v) { inverse.push_back(v); });
    toggle->SetState(true);
    Frames(20);
    EXPECT_FLOAT_EQ(knob->AnchorMin().x, 1);
    EXPECT_FLOAT_EQ(knob->AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(knob->AnchorMin().y, 0.5f);
    EXPECT_FLOAT_EQ(background->GetColor().g, 1);
    toggle->SetState(false);
    Frames(5);  // half way through the slide
    EXPECT_GT(knob->AnchorMin().x, 0.0f);
    EXPECT_LT(knob->AnchorMin().x, 1.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(knob->AnchorMax().x, 0);
    EXPECT_FLOAT_EQ(background->GetColor().r, 0.5f);
    EXPECT_EQ(inverse, (std::vector<bool>{false, true}));
}

}  // namespace
