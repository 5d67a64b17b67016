#pragma once
// The revive screen's request: whose revive line to show and whether the
// revive is free; the screen answers in Revived.
#include <cstdint>

#include "game/contracts/Request.h"

namespace game::story {

enum class ReviveActor : int32_t;  // game/story/levels/ReviveActor.h

class ReviveRequest : public Request {
public:
    ReviveActor Actor{};
    bool IsTrial = false;
    bool Revived = false;
};

}  // namespace game::story
