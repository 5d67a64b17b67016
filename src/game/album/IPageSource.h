#pragma once
// Answers, for one album page, whether it is open, whether it is a reward
// page and what a locked page says about how to open it. One implementation
// per album mode; PageSourceFactory picks it.
#include <string>

#include "game/contracts/PageID.h"

namespace game::album {

class IPageSource {
public:
    virtual ~IPageSource() = default;
    virtual bool IsUnlocked(PageID id) = 0;
    virtual bool IsRewarded(PageID id) = 0;
    virtual std::string GetUnlockText(PageID id) = 0;
};

}  // namespace game::album
