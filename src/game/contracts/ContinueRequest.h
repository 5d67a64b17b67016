#pragma once
// What the continue screen is shown with after a won story level.
#include "engine/core/AssetKey.h"
#include "game/contracts/Request.h"
#include "game/contracts/StarFlags.h"

namespace game::story {

class ContinueRequest : public Request {
public:
    // The win dance asset to show; empty means the screen's default dance.
    engine::AssetKey Dance;
    // Stars were collected in this level: animate them in.
    bool AnimateStars = false;
    collectables::StarFlags Stars = collectables::StarFlags::None;
    bool ShowStars = true;
};

}  // namespace game::story
