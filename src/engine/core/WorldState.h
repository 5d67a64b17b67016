#pragma once
// State that a static facade (Screen, WallClock...) keeps per World rather
// than per process: `CurrentWorldState<ScreenSize>()` is the current world's
// instance, made on first use and gone with the world, so every new World
// (and every test) starts from T's defaults. Null when no world runs.
#include "engine/core/World.h"

namespace engine {

template <typename T>
class WorldState {
public:
    explicit WorldState(World&) {}
    T value{};
};

template <typename T>
T* CurrentWorldState() {
    World* world = World::Current();
    return world ? &world->System<WorldState<T>>().value : nullptr;
}

}  // namespace engine
