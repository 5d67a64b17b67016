/*
 * Runs the upgrade that follows a change of app version and checks what it asks of the progress
 * store. Prefs holds the stored version and the keys of earlier versions, while the recorder
 * supplies the number of pages already seen. From these CheckAndUpgrade does nothing, sets up a
 * first install, or lets the script convert old data and open gifts. The tests fill Prefs first,
 * run the upgrade, then compare the recorded calls, the log and the saved AppVersion.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/OrvekAnalytics.h"
#include "game/album/Book.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/progress/UpgradeManager.h"
#include "game/progress/UpgradeScript.h"
#include "game/progress/VersionCode.h"
#include "support/GameTestSupport.h"

using namespace game::progress;
using game::app::LevelID;
using game::app::Story;
using engine::Prefs;

namespace {

// Records what the upgrade asks of the progress store.
class ProgressRecorder : public IStoreUserProgress {
public:
    // Kept in call order, so a test can compare what was converted and in which sequence.
    // Unlocking a story, UnlockAll and ResetProgress leave no trace here.
    std::vector<std::string> calls;
    int32_t lastSeen = 0;

    LevelID GetLastUnlocked(Story) const override { return {}; }
    Story GetLastPlayedStory() const override { return Story::None; }
    bool RatedUs() const override { return false; }
    void SetRatedUs(bool) override {}
    bool ColoringTutorialCompleted() const override { return false; }
    void SetColoringTutorialCompleted(bool) override {}
    int32_t LastSeenPagesCount() const override { return lastSeen; }
    void SetLastSeenPagesCount(int32_t v) override { lastSeen = v; }
    bool GameCompleted() const override { return false; }
    const std::vector<PageID>& OpenedGifts() const override { return gifts; }
    bool IsUnlocked(const LevelID&) const override { return false; }
    bool IsUnlocked(Story) const override { return false; }
    bool IsUnlocked(const PageID&) const override { return false; }
    void Unlock(const LevelID& l) override { calls.push_back("level " + l.ToString()); }
    void Unlock(Story) override {}
    void Unlock(const PageID& p) override { calls.push_back("page " + p.ToString()); }
    // Noted but not added to gifts, so OpenedGifts stays empty and no gift looks opened already.
    void OpenGift(const PageID& p) override { calls.push_back("gift " + p.ToString()); }
    void UnlockAll() override {}
    void ResetProgress() override {}
    bool IsTrialPeriod() const override { return false; }

private:
    std::vector<PageID> gifts;
};

// Pages 0 and 2 are reward pages; the free ones are 1, 3, 4, 5.
std::shared_ptr<game::album::Book> SixPageBook() {
    nlohmann::json pages = nlohmann::json::array();
    for (int i = 0; i < 6; ++i)
        pages.push_back({{"m_assetReference", "pages/p" + std::to_string(i) + "/page.json"},
                         {"m_blobCount", 3},
                         {"m_unlockLevel", 0},
                         {"m_rewarded", i == 0 || i == 2}});
    return game::album::Book::FromJson({{"m_pageMetas", pages}}, "test book");
}

TEST(VersionCodeTest, ParsesPrintsOrdersAndHashes) {
    // A missing or non-numeric part reads as 0 and a fourth part is dropped: 1.x.3 gives 1, 0, 3.
    struct Case {
        const char* text;
        VersionCode expected;
    } cases[] = {{"1.2", {1, 2, 0}}, {"1.2.3.4", {1, 2, 3}}, {"1.x.3", {1, 0, 3}}, {"", {0, 0, 0}}, {"10.0.12", {10, 0, 12}}};
    for (auto& c : cases) EXPECT_EQ(VersionCode::Parse(c.text), c.expected) << c.text;
    EXPECT_EQ(VersionCode::For(1, 1, 5).ToString(), "1.1.5");
    // The higher part decides before the lower ones: 1.0.9 sorts below 1.1.0 although 9 is greater
    // than 0.
    EXPECT_LT(VersionCode::For(1, 0, 9), VersionCode::For(1, 1, 0));
    EXPECT_LT(VersionCode::For(0, 9, 9), VersionCode::For(1, 0, 0));
    // Worked through for 1.2.3: 2 ^ 397 is 399, 399 * 397 is 158403, and 158403 ^ 3 gives 158400.
    EXPECT_EQ(VersionCode::For(1, 2, 3).GetHashCode(), ((2 ^ (1 * 397)) * 397) ^ 3);
}

class UpgradeTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    // Declared before script, because members are initialised in order and script is built from
    // this pointer. The test and the script share this one recorder.
    std::shared_ptr<ProgressRecorder> progress = std::make_shared<ProgressRecorder>();
    UpgradeScript script{progress, SixPageBook()};
    engine::ScopedLogCapture log;
};

TEST_F(UpgradeTest, FirstInstallCreatesAndTracksPages) {
    UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 2, 0));
    EXPECT_TRUE(log->Contains("[UpgradeScript] Creating with version 1.2.0"));
    EXPECT_TRUE(game::ads::OrvekAnalytics::CanTrackPages());
    EXPECT_EQ(Prefs::GetString("AppVersion"), "1.2.0");
    EXPECT_TRUE(progress->calls.empty());
}

TEST_F(UpgradeTest, DataFromBeforeVersionTrackingIsAnAncientUpgradeThatConvertsNothing) {
    // An old key without an AppVersion is what tells this case from a first install. Level 7 is
    // not carried over.
    Prefs::SetInt("LastUnlockedLevel", 7);
    UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 2, 0));
    EXPECT_TRUE(log->Contains("[UpgradeScript] Upgrade from ancient to 1.2.0"));
    EXPECT_FALSE(game::ads::OrvekAnalytics::CanTrackPages());
    EXPECT_TRUE(progress->calls.empty());
    EXPECT_EQ(Prefs::GetString("AppVersion"), "1.2.0");
}

TEST_F(UpgradeTest, UpgradeFromAnOldVersionCarriesLevelsPagesAndSeenPagesOver) {
    Prefs::SetString("AppVersion", "1.0.2");
    Prefs::SetInt("LastUnlockedLevel", 7);
    Prefs::SetInt("IsPageUnlocked%s", 1);
    // Seen pages are counted through the free pages in book order: 3 covers pages 1, 3 and 4, so
    // page 5 gets no gift.
    progress->lastSeen = 3;
    UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 2, 0));
    EXPECT_TRUE(log->Contains("[UpgradeScript] Upgrade from 1.0.2 to 1.2.0"));
    EXPECT_EQ(progress->calls,
              (std::vector<std::string>{"level " + LevelID(Story::TovikStory, 7).ToString(), "page 6", "gift 1", "gift 3",
                                        "gift 4"}));
    EXPECT_FALSE(game::ads::OrvekAnalytics::CanTrackPages());
    EXPECT_EQ(Prefs::GetString("AppVersion"), "1.2.0");
}

// Levels convert from versions before 1.0.3, the legacy page from before 1.1.5:
// each boundary from both sides.
TEST_F(UpgradeTest, EachConversionRunsForVersionsBeforeItsBoundaryOnly) {
    const std::string level = "level " + LevelID(Story::TovikStory, 7).ToString();
    struct Case {
        const char* from;
        std::vector<std::string> calls;
    } cases[] = {
        {"1.0.2", {level, "page 6"}},
        {"1.0.3", {"page 6"}},
        {"1.1.4", {"page 6"}},
        {"1.1.5", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // The upgrade in the round before saved 1.2.0, so the old version has to be put back.
        // lastSeen stays 0, which keeps gifts out of the expected lists.
        Prefs::SetString("AppVersion", c.from);
        Prefs::SetInt("LastUnlockedLevel", 7);
        Prefs::SetInt("IsPageUnlocked%s", 1);
        progress->calls.clear();
        UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 2, 0));
        EXPECT_EQ(progress->calls, c.calls);
    }
}

TEST_F(UpgradeTest, SameVersionRunsNothingAndADowngradeOnlySavesSeenPages) {
    Prefs::SetString("AppVersion", "1.1.5");
    UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 1, 5));
    // Checked before the second upgrade, because the capture lasts for the whole test and that
    // upgrade does log.
    EXPECT_FALSE(log->Contains("[UpgradeScript]"));

    Prefs::SetString("AppVersion", "1.2.0");
    Prefs::SetInt("LastUnlockedLevel", 7);
    Prefs::SetInt("IsPageUnlocked%s", 1);
    progress->lastSeen = 10;  // more than the book's free pages
    // 1.2.0 lies past both conversion boundaries, so level and page stay unconverted although
    // their keys are set. Ten seen pages are capped at the four free ones.
    UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 1, 9));
    EXPECT_TRUE(log->Contains("[UpgradeScript] Upgrade from 1.2.0 to 1.1.9"));
    EXPECT_EQ(progress->calls, (std::vector<std::string>{"gift 1", "gift 3", "gift 4", "gift 5"}));
    EXPECT_EQ(Prefs::GetString("AppVersion"), "1.1.9");
}

TEST_F(UpgradeTest, NoSeenPagesOrTheUnsetMarkerOpensNoGifts) {
    // 2147483647 is the largest int32_t. Capped like the 10 in the downgrade test it would open
    // four gifts, so it has to be recognised as unset.
    for (int32_t seen : {0, 2147483647}) {
        progress->calls.clear();
        progress->lastSeen = seen;
        Prefs::SetString("AppVersion", "1.1.5");
        UpgradeManager::CheckAndUpgrade(script, VersionCode::For(1, 2, 0));
        EXPECT_TRUE(progress->calls.empty()) << seen;
    }
}

}  // namespace
