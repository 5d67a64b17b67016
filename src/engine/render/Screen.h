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

    // The part of the screen free of notches and rounded corners, in pixels
    // from the bottom-left. The whole screen unless a platform (or a test) set
    // insets: left, bottom, right, top.
    struct Insets {
        int left = 0, bottom = 0, right = 0, top = 0;
    };
    static Insets SafeAreaInsets();
    static void SetSafeAreaInsets(Insets insets);
};

}  // namespace engine
