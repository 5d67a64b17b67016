#include "engine/render/Screen.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/WorldState.h"

namespace engine {

namespace {
// The current world's screen; the default size when no world runs.
struct ScreenSize {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
};
}  // namespace

int Screen::Width() {
    const ScreenSize* size = CurrentWorldState<ScreenSize>();
    return size ? size->width : DefaultWidth;
}

int Screen::Height() {
    const ScreenSize* size = CurrentWorldState<ScreenSize>();
    return size ? size->height : DefaultHeight;
}

void Screen::SetSize(int w, int h) {
    if (w < 1) throw ArgumentOutOfRangeException("width", std::to_string(w));
    if (h < 1) throw ArgumentOutOfRangeException("height", std::to_string(h));
    ScreenSize* size = CurrentWorldState<ScreenSize>();
    if (!size) throw InvalidOperationException("Screen::SetSize needs a World");
    *size = {w, h};
}

}  // namespace engine
