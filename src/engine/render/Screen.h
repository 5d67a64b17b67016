#pragma once
// The size in pixels of what the game draws into (the window's drawable area,
// or the offscreen target). The presenter keeps it current; cameras and UI
// read it to map between world and screen.
namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    static int Width();
    static int Height();
    // Set by the presenter when its target is made or resized. Sizes below 1 are an error.
    static void SetSize(int width, int height);
};

}  // namespace engine
