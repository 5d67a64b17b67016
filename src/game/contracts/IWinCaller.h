#pragma once
// Starts the win sequence of a completed level (the win dance and the
// continue screen), with the dance the level's result names.
#include "game/contracts/Result.h"

namespace game::app {

class IWinCaller {
public:
    virtual ~IWinCaller() = default;
    virtual void ShowWin(Result result) = 0;
};

}  // namespace game::app
