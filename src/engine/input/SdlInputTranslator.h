#pragma once
// Turns the desktop's SDL events into Input's queue: mouse buttons and motion
// (pointers -1, -2, -3), fingers (0, 1, 2... in the order they touch; a lifted
// finger's number is free again), the wheel and keys. SDL's mouse events that
// merely mirror a touch are dropped, so a finger counts once.
#include <SDL.h>

#include <map>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input;

class SdlInputTranslator {
public:
    // `windowSize` is the window in SDL's coordinates, `drawableSize` in pixels
    // (they differ on high-density displays). False when `e` is no input event.
    bool Translate(const SDL_Event& e, Input& input, Vector2 windowSize, Vector2 drawableSize);

    // SDL's key -> ours; KeyCode::None for keys the game does not know.
    static KeyCode KeyFromSdl(SDL_Keycode key);

private:
    int FingerNumber(SDL_FingerID id, bool pressing);

    std::map<SDL_FingerID, int> fingers_;
    Vector2 lastMouse_;
};

}  // namespace engine
