#include "engine/render/Screen.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/WorldState.h"

namespace engine {

namespace {
// The current world's screen; the default size and no insets when no world runs.
struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    Screen::Insets safeInsets;
};
}  // namespace

int Screen::Width() {
    const ScreenState* state = CurrentWorldState<ScreenState>();
    return state ? state->width : DefaultWidth;
}

int Screen::Height() {
    const ScreenState* state = CurrentWorldState<ScreenState>();
    return state ? state->height : DefaultHeight;
}

void Screen::SetSize(int w, int h) {
    if (w < 1) throw ArgumentOutOfRangeException("width", std::to_string(w));
    if (h < 1) throw ArgumentOutOfRangeException("height", std::to_string(h));
    ScreenState* state = CurrentWorldState<ScreenState>();
    if (!state) throw InvalidOperationException("Screen::SetSize needs a World");
    state->width = w;
    state->height = h;
}

Screen::Insets Screen::SafeAreaInsets() {
    const ScreenState* state = CurrentWorldState<ScreenState>();
    return state ? state->safeInsets : Insets{};
}

void Screen::SetSafeAreaInsets(Insets insets) {
    ScreenState* state = CurrentWorldState<ScreenState>();
    if (!state) throw InvalidOperationException("Screen::SetSafeAreaInsets needs a World");
    state->safeInsets = insets;
}

}  // namespace engine
