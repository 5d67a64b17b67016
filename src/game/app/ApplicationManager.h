#pragma once
// The application-wide game speed and focus handling: the game freezes while
// the app has no focus and returns to the game speed when it gets it back.
namespace game::app {

class ApplicationManager {
public:
    // The game speed the engine's time scale returns to on focus.
    static float TimeScale;

    // Once, after the first scene has loaded: focus handler, 60 frames per
    // second, time scale.
    static void Init();
    static float GameSpeed();
    // Applied at once, focused or not.
    static void SetGameSpeed(float speed);
    static void OnFocusChanged(bool active);
};

}  // namespace game::app
