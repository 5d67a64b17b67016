/*
 * Feeds Input from SDL events, converting positions to drawable pixels on the way. It keeps state
 * between events: fingers_ maps each finger on the screen to its small number, and lastMouse_
 * lends the wheel a position. One instance must therefore see the whole event stream in order.
 * Input events that are deliberately dropped still return true.
 */
#include "engine/input/SdlInputTranslator.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

KeyCode SdlInputTranslator::KeyFromSdl(SDL_Keycode key) {
    // SDL's codes of printable keys are their ASCII codes, as ours are.
    if ((key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z)) return static_cast<KeyCode>(key);
    // SDL's function keys are consecutive too, so the offset carries over: F5 is 4 past F1, giving
    // 286.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // a device's back key means what Escape means
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        default: return KeyCode::None;
    }
}

// Gives a new finger the lowest unused number: with 0 and 1 down, lifting 0 makes the next finger
// 0 again. A motion or lift of an unknown finger yields -1, which Translate drops.
int SdlInputTranslator::FingerNumber(SDL_FingerID id, bool pressing) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!pressing) return -1;
    int number = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == number; })) ++number;
    fingers_[id] = number;
    return number;
}

bool SdlInputTranslator::Translate(const SDL_Event& e, Input& input, Vector2 windowSize, Vector2 drawableSize) {
    // A window 800 wide with 1600 drawable pixels scales by 2, so mouse x 100 becomes 200. An
    // empty window size falls back to 1 to avoid dividing by zero.
    const Vector2 scale{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f, windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
    auto mouseAt = [&](int x, int y) { return Vector2{float(x) * scale.x, float(y) * scale.y}; };
    auto buttonId = [](Uint8 button) {
        switch (button) {
            case SDL_BUTTON_LEFT: return Input::MouseLeft;
            case SDL_BUTTON_RIGHT: return Input::MouseRight;
            case SDL_BUTTON_MIDDLE: return Input::MouseMiddle;
            // 0 can mean "no such button" because the mouse ids are all negative.
            default: return 0;
        }
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int id = buttonId(e.button.button);
            if (id == 0) return true;
            lastMouse_ = mouseAt(e.button.x, e.button.y);
            input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, id, lastMouse_});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            lastMouse_ = mouseAt(e.motion.x, e.motion.y);
            // Motion carries the left button's id whichever button is held; for a negative id,
            // Input takes only the position from a move.
            input.QueuePointer({PointerEvent::Kind::Move, Input::MouseLeft, lastMouse_});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped wheel reports the opposite sign, so it is negated to keep one meaning for
            // positive.
            const float delta = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            input.QueueWheel(delta, lastMouse_);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int number = FingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (number < 0) return true;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size directly: 0.5 of 1600 is 800. The mouse scale must not be applied here.
            const Vector2 at{e.tfinger.x * drawableSize.x, e.tfinger.y * drawableSize.y};
            const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
            input.QueuePointer({kind, number, at});
            // Freed only after the lift is queued under its number. Without this the number would
            // stay taken and later fingers would count ever higher.
            if (kind == PointerEvent::Kind::Up) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            // Key repeats are passed on as they come; Input counts only the first press.
            if (key != KeyCode::None) input.QueueKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
