#pragma once
// The outcome of one play of a level.
#include "engine/core/AssetKey.h"

namespace game::app {

struct Result {
    bool isCompleted = false;
    // The win dance to show; empty means the continue screen's default dance.
    engine::AssetKey Dance;

    bool IsCompleted() const { return isCompleted; }
    static Result MakeFailed() { return Result{false, {}}; }
    static Result MakeCompleted() { return Result{true, {}}; }
};

}  // namespace game::app
