/*
 * Builds SDL finger, mouse and wheel events by hand, passes them through the translator into the
 * Input system of a World, and checks what Input then reports. The event tests send everything
 * first, call world.Tick(), and read Input after that, so the checks see one finished frame. The
 * key test stands apart and calls a static mapping directly.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputTranslator.h"

namespace engine {
namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    // The first size is the window and the second the drawable: a mouse x of 10 becomes 10 * 200 /
    // 100 = 20, while a finger x of 0.25 becomes 0.25 * 200 = 50.
    void Send(const SDL_Event& e) { translator.Translate(e, input, {100, 200}, {200, 400}); }  // a 2x dense display
    World world;
    // Must stay below world, because members are initialised in declaration order.
    Input& input = world.System<Input>();
    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, FingersGetSmallNumbersThatAreFreedWhenLifted) {
    Send(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f));
    Send(Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f));  // takes number 0 again
    Send(Finger(SDL_FINGERMOTION, 9999, 0.5f, 0.5f));  // never went down
    world.Tick();
    const auto& events = input.PointerEvents();
    // Five events went in; the motion of the unknown finger adds none.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].position, (Vector2{50, 200}));  // normalised SDL touch -> drawable pixels
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(events[3].pointerId, 0);
    EXPECT_EQ(events[3].kind, PointerEvent::Kind::Down);
}

TEST_F(SdlInputTranslatorTest, MouseIsScaledToPixelsAndTouchMirrorsAreDropped) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // This release must not reach Input, or the button would no longer read as held below.
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // The flipped direction reverses the sign, so y = 1 is expected as -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    world.Tick();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].pointerId, Input::MouseLeft);
    EXPECT_EQ(input.PointerEvents()[0].position, (Vector2{20, 40}));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(input.MouseScrollDelta(), -1.0f);
    EXPECT_EQ(input.ScrollPosition(), (Vector2{20, 40}));
}

TEST_F(SdlInputTranslatorTest, KeysMapToTheGamesCodes) {
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_1), KeyCode::Alpha1);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_q), KeyCode::Q);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);
}

}  // namespace
}  // namespace engine
