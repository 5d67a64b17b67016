#pragma once
// Starts the win sequence of a completed story level (the continue screen).
#include "game/contracts/Result.h"

namespace game::app {

class IWinCaller {
public:
    virtual ~IWinCaller() = default;
    // Only the result's Dance is read.
    virtual void ShowWin(Result result) = 0;
};

}  // namespace game::app
