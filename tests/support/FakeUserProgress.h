/*
 * Serves the progress interface from public fields, which a test sets up beforehand and reads back
 * afterwards. Pages and gifts change through the interface, but unlocking a level or story,
 * UnlockAll and ResetProgress do nothing, so level progress moves only when the test assigns
 * lastUnlockedIndex.
 */
#pragma once
// A progress store in memory for album tests: the last unlocked level, the
// game-completed flag, page reward flags and the opened-gift list, counting
// how often the list is stored.
#include <algorithm>
#include <set>
#include <vector>

#include "game/contracts/IStoreUserProgress.h"

namespace testing_support {

class FakeUserProgress : public game::progress::IStoreUserProgress {
public:
    using LevelID = game::app::LevelID;
    using Story = game::app::Story;
    using PageID = game::album::PageID;

    int lastUnlockedIndex = 0;
    bool gameCompleted = false;
    std::vector<PageID> openedGifts;
    std::set<int> unlockedPages;
    int giftStores = 0;
    int lastSeenPages = 0;

    // One index stands for all stories: the requested story is simply paired with it.
    LevelID GetLastUnlocked(Story story) const override { return LevelID(story, lastUnlockedIndex); }
    Story GetLastPlayedStory() const override { return Story::None; }
    bool RatedUs() const override { return false; }
    void SetRatedUs(bool) override {}
    bool ColoringTutorialCompleted() const override { return true; }
    void SetColoringTutorialCompleted(bool) override {}
    int32_t LastSeenPagesCount() const override { return lastSeenPages; }
    void SetLastSeenPagesCount(int32_t value) override { lastSeenPages = value; }
    bool GameCompleted() const override { return gameCompleted; }
    const std::vector<PageID>& OpenedGifts() const override { return openedGifts; }
    // The bound is inclusive and the story is ignored: with lastUnlockedIndex 1, indices 0 and 1
    // are unlocked in any story and 2 is not.
    bool IsUnlocked(const LevelID& level) const override { return level.Index() <= lastUnlockedIndex; }
    bool IsUnlocked(Story) const override { return true; }
    bool IsUnlocked(const PageID& page) const override { return unlockedPages.count(page.Index) != 0; }
    void Unlock(const LevelID&) override {}
    void Unlock(Story) override {}
    void Unlock(const PageID& page) override { unlockedPages.insert(page.Index); }
    // Appends without looking for duplicates, so opening one page twice leaves two entries and
    // giftStores at 2. Filling openedGifts directly leaves the count alone.
    void OpenGift(const PageID& page) override {
        openedGifts.push_back(page);
        ++giftStores;
    }
    void UnlockAll() override {}
    void ResetProgress() override {}
    bool IsTrialPeriod() const override { return false; }
};

}  // namespace testing_support
