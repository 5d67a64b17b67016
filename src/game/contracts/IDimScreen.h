#pragma once
// Full-screen overlays above the level: a translucent shadow behind panels and
// an opaque curtain while the scene is swapped or restored. Several callers may
// hold an overlay at once; it fades in on the first hold and out on the last
// release, so every call must be paired with its opposite. Callbacks may be empty.
#include <functional>

#include "engine/routine/Routine.h"

namespace game::story {

class IDimScreen {
public:
    virtual ~IDimScreen() = default;
    virtual void Shadow(bool active, std::function<void()> callback) = 0;
    virtual void Curtain(bool active, std::function<void()> callback) = 0;
    // `delay` seconds of game time pass before the fade, when it fades.
    virtual void Curtain(bool active, float delay, std::function<void()> callback) = 0;
    // Ends when Shadow(active) has called back.
    virtual engine::Routine ShadowWait(bool active) = 0;
    // Ends when Curtain(active, 0) has called back.
    virtual engine::Routine CurtainWait(bool active) = 0;
};

}  // namespace game::story
