/*
 * Read and write access to stored progress, without saying how it is stored. Levels, stories and
 * album pages share the names IsUnlocked and Unlock, and the argument's type alone selects which
 * kind is meant. Opened gifts are kept as a separate list of pages with its own call.
 */
#pragma once
// The player's long-lived progress: unlocked levels, stories and pages, gifts
// and a few one-time flags.
#include <vector>

#include "game/contracts/LevelID.h"
#include "game/contracts/PageID.h"

namespace game::progress {

class IStoreUserProgress {
public:
    virtual ~IStoreUserProgress() = default;
    virtual app::LevelID GetLastUnlocked(app::Story story) const = 0;
    virtual app::Story GetLastPlayedStory() const = 0;
    virtual bool RatedUs() const = 0;
    virtual void SetRatedUs(bool value) = 0;
    virtual bool ColoringTutorialCompleted() const = 0;
    virtual void SetColoringTutorialCompleted(bool value) = 0;
    virtual int32_t LastSeenPagesCount() const = 0;
    virtual void SetLastSeenPagesCount(int32_t value) = 0;
    virtual bool GameCompleted() const = 0;
    // The live list; change it through OpenGift only.
    virtual const std::vector<PageID>& OpenedGifts() const = 0;
    // A bare integer matches none of these overloads: Story is a scoped enum, PageID's constructor
    // is explicit and LevelID needs both story and index.
    virtual bool IsUnlocked(const app::LevelID& level) const = 0;
    virtual bool IsUnlocked(app::Story story) const = 0;
    virtual bool IsUnlocked(const PageID& page) const = 0;
    virtual void Unlock(const app::LevelID& level) = 0;
    virtual void Unlock(app::Story story) = 0;
    virtual void Unlock(const PageID& page) = 0;
    virtual void OpenGift(const PageID& giftContent) = 0;
    virtual void UnlockAll() = 0;
    virtual void ResetProgress() = 0;
    virtual bool IsTrialPeriod() const = 0;
};

}  // namespace game::progress
