#pragma once
// Turns SDL's drop events into FileDrops' queue. SDL hands over the dropped
// file's name as text the receiver must free; this does so for every drop
// event, whether or not a file came with it.
#include <SDL.h>

namespace engine {

class FileDrops;

class SdlFileDrop {
public:
    // True when `e` was a drop event (and is handled).
    static bool Translate(const SDL_Event& e, FileDrops& drops);
};

}  // namespace engine
