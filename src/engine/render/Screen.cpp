/*
 * Keeps the target size and safe insets in variables shared by the whole process, which start at
 * the defaults and return to them when the static state is reset.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/StaticState.h"

namespace engine {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
Screen::Insets safeInsets;

const bool registered = StaticState::OnReset([] {
    width = Screen::DefaultWidth;
    height = Screen::DefaultHeight;
    safeInsets = {};
});
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
    // Both checks come before either assignment, so a bad height leaves the old width in place
    // too.
    if (w < 1) throw ArgumentOutOfRangeException("width", std::to_string(w));
    if (h < 1) throw ArgumentOutOfRangeException("height", std::to_string(h));
    width = w;
    height = h;
}

Screen::Insets Screen::SafeAreaInsets() { return safeInsets; }
void Screen::SetSafeAreaInsets(Insets insets) { safeInsets = insets; }

}  // namespace engine
