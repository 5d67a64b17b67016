/*
 * Checks how player progress and settings are kept in Prefs and how the end of a level changes
 * them. The fixture binds a fake level loader, three level sequences and the level state, then
 * adds the tracker, which gets its services from the container. A result raised on the level state
 * reaches the tracker, which unlocks the next level found through the sequences and writes its
 * keys. Gifts are read when the tracker starts, so those tests write Prefs first and rebuild,
 * while the last unlocked index is read from Prefs when asked for.
 */
#include <gtest/gtest.h>

#include "support/FakeLevelLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "game/app/LevelProvider.h"
#include "game/app/LevelState.h"
#include "game/contracts/Orvek.h"
#include "game/progress/UserProgressTracker.h"
#include "game/progress/UserSettings.h"
#include "sdk/SdkOptions.h"
#include "support/GameTestSupport.h"

using namespace game::app;
using namespace game::progress;
using engine::Prefs;

namespace {

using FakeLoader = testing_support::FakeLevelLoader;

// Levels are numbered from 0 to count - 1. After the last one the story goes on at merge, which is
// Tovik 0 when the argument is left out.
LevelSequence Seq(game::app::Story story, int count, LevelID merge = {game::app::Story::TovikStory, 0}) {
    LevelSequence s;
    s.m_story = story;
    for (int i = 0; i < count; ++i) s.m_levels.emplace_back(i);
    s.m_mergeStory = merge.Story();
    s.m_mergeIndex = merge.Index();
    return s;
}

class UserProgressTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    // Tovik has 3 levels and continues into Girl 0; Girl has 2; ManiacEarlySpaceLate has 5.
    void Build() {
        auto& c = world->GetContainer();
        loader = std::make_shared<FakeLoader>();
        c.BindInstance<ILevelLoader>(loader);
        c.BindInstance(std::make_shared<std::vector<LevelSequence>>(std::vector<LevelSequence>{
            Seq(Story::TovikStory, 3, {Story::GirlStory, 0}), Seq(Story::GirlStory, 2),
            Seq(Story::ManiacEarlySpaceLate, 5)}));
        c.BindSelfAndInterfaces<LevelProvider, ILibrary>().AsSingle();
        c.BindSelfAndInterfaces<LevelState, ILevelState, ILevelListener>().AsCached();
        // The test raises results on the same instance the tracker listens to. With a second
        // instance EndLevel would reach nobody.
        state = c.Resolve<LevelState>();
        tracker = world->CreateGameObject("progress")->AddComponent<UserProgressTracker>();
    }
    // Starts the game over on the same Prefs, as after closing the app. loader, state and tracker
    // are replaced, so a pointer kept from before must not be used.
    void Rebuild() {
        Restart();
        Build();
    }
    // The loader's current level is set before the event, since the next level is worked out from
    // it. completed picks a won or a failed result; nullopt raises the bare event with no result
    // set.
    void EndLevel(LevelID level, std::optional<bool> completed) {
        loader->current = level;
        if (completed) state->OnLevelFinished(*completed ? Result::MakeCompleted() : Result::MakeFailed());
        else state->LevelEnded().Raise();  // never happens through the level flow
    }

    std::shared_ptr<FakeLoader> loader;
    std::shared_ptr<LevelState> state;
    UserProgressTracker* tracker = nullptr;
};

TEST_F(UserProgressTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(tracker->GetLastUnlocked(Story::GirlStory), LevelID(Story::GirlStory, 0));
    EXPECT_TRUE(tracker->IsUnlocked(LevelID(Story::ManiacLateSpaceEarly, 0)));
    EXPECT_FALSE(tracker->IsUnlocked(LevelID(Story::TovikStory, 1)));
    EXPECT_TRUE(tracker->IsUnlocked(Story::TovikStory));
    EXPECT_FALSE(tracker->IsUnlocked(Story::GirlStory));
    EXPECT_FALSE(tracker->IsUnlocked(PageID(0)));
    EXPECT_EQ(tracker->GetLastPlayedStory(), Story::None);
    EXPECT_FALSE(tracker->RatedUs());
    EXPECT_FALSE(tracker->ColoringTutorialCompleted());
    EXPECT_EQ(tracker->LastSeenPagesCount(), 0);
    EXPECT_FALSE(tracker->GameCompleted());
    EXPECT_TRUE(tracker->OpenedGifts().empty());
    UserSettings settings;
    EXPECT_TRUE(settings.MusicEnabled());
    EXPECT_TRUE(settings.VibroEnabled());
}

TEST_F(UserProgressTest, EveryValueLivesUnderItsKey) {
    tracker->SetRatedUs(true);
    tracker->SetColoringTutorialCompleted(true);
    tracker->SetLastSeenPagesCount(7);
    tracker->Unlock(Story::GirlStory);
    tracker->Unlock(PageID(12));
    tracker->Unlock(PageID(0));
    // The Girl sequence has two levels, yet index 4 is stored: Unlock does not check the index
    // against the library.
    tracker->Unlock(LevelID(Story::GirlStory, 4));
    UserSettings settings;
    settings.SetVibroEnabled(false);
    settings.SetMusicEnabled(false);
    struct Key {
        const char* key;
        int value;
    } keys[] = {{"RatedUs", 1}, {"ColoringTutorialCompletion", 1}, {"LastSeenPagesCount", 7}, {"CaveGirlStoryUnlocked", 1},
                {"IsPageUnlocked12", 1}, {"IsPageUnlocked0", 1}, {"LastUnlocked", 4}, {"VibroState", 0}, {"MusicState", 0}};
    // The default of -1 tells a missing key from a stored 0, which matters for the two settings
    // that were switched off.
    for (auto& k : keys) EXPECT_EQ(Prefs::GetInt(k.key, -1), k.value) << k.key;
    EXPECT_TRUE(tracker->IsUnlocked(Story::GirlStory));
    EXPECT_TRUE(tracker->IsUnlocked(PageID(12)));
    EXPECT_FALSE(tracker->IsUnlocked(PageID(6)));
    // Any non-zero value reads as true; the story of a level is not looked at.
    Prefs::SetInt("GameCompleted", 5);
    EXPECT_TRUE(tracker->GameCompleted());
    EXPECT_TRUE(tracker->IsUnlocked(LevelID(Story::TovikStory, 4)));
    EXPECT_FALSE(tracker->IsUnlocked(LevelID(Story::TovikStory, 5)));
}

TEST_F(UserProgressTest, UnlockOnlyRaisesTheLastUnlockedIndex) {
    tracker->Unlock(LevelID(Story::TovikStory, 3));
    // Comes after index 3 and is ignored; a plain write would lock levels 2 and 3 again.
    tracker->Unlock(LevelID(Story::TovikStory, 1));
    EXPECT_EQ(Prefs::GetInt("LastUnlocked"), 3);
    tracker->UnlockAll();  // to the end of ManiacEarlySpaceLate's range
    EXPECT_EQ(Prefs::GetInt("LastUnlocked"), 4);
}

TEST_F(UserProgressTest, OnlyTovikAndGirlStoriesAreKnown) {
    for (auto story : {Story::None, Story::ManiacEarlySpaceLate, Story::ManiacLateSpaceEarly, Story::ManiacEarlySpaceEarly}) {
        try {
            tracker->IsUnlocked(story);
            ADD_FAILURE() << "IsUnlocked accepted " << ToString(story);
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "story");
        }
        EXPECT_THROW(tracker->Unlock(story), engine::ArgumentOutOfRangeException);
    }
    // IsUnlocked accepts Tovik and answers true, but Unlock rejects it like the unknown stories.
    EXPECT_THROW(tracker->Unlock(Story::TovikStory), engine::ArgumentOutOfRangeException);
    EXPECT_FALSE(Prefs::HasKey("CaveGirlStoryUnlocked"));
}

TEST_F(UserProgressTest, LevelEndUnlocksTheNextLevelAndRemembersTheStory) {
    // A win asks for the next level, and the stored index keeps the higher value. Tovik 0 leads to
    // 1. After Tovik 2, the last, comes the merge level Girl 0, and 0 does not beat the stored 2.
    // Winning the last level of a story also completes the game, while a loss or a missing result
    // moves nothing.
    struct Case {
        const char* name;
        LevelID level;
        std::optional<bool> completed;
        int lastUnlockedBefore;
        int lastUnlockedAfter;
        bool gameCompleted;
    } cases[] = {
        {"won: next unlocked", {Story::TovikStory, 0}, true, 0, 1, false},
        {"won: next already unlocked", {Story::TovikStory, 0}, true, 3, 3, false},
        {"won last level: merge level already open", {Story::TovikStory, 2}, true, 2, 2, true},
        {"lost", {Story::TovikStory, 1}, false, 1, 1, false},
        {"lost last level", {Story::GirlStory, 1}, false, 1, 1, false},
        {"no result", {Story::TovikStory, 2}, std::nullopt, 0, 0, false},
        {"won last level of girl", {Story::GirlStory, 1}, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the rebuild, so that the tracker starts from empty Prefs. The starting
        // index can go in afterwards because it is read at the time of use.
        Prefs::DeleteAll();
        Rebuild();  // a fresh level state: no case sees the result of the one before
        Prefs::SetInt("LastUnlocked", c.lastUnlockedBefore);
        EndLevel(c.level, c.completed);
        EXPECT_EQ(Prefs::GetInt("LastUnlocked"), c.lastUnlockedAfter);
        EXPECT_EQ(Prefs::HasKey("GameCompleted"), c.gameCompleted);
        EXPECT_EQ(tracker->GameCompleted(), c.gameCompleted);
        // Stored for a win, a loss and a missing result alike.
        EXPECT_EQ(Prefs::GetInt("LastPlayedStory"), static_cast<int>(c.level.Story()));
    }
}

TEST_F(UserProgressTest, GiftsAreStoredWholeAndRestoredAtStart) {
    tracker->OpenGift(PageID(3));
    tracker->OpenGift(PageID(7));
    tracker->OpenGift(PageID(3));  // already there: unchanged, stored again
    // One key holds the list in the order of opening, so the second gift 3 changes neither its
    // length nor its order.
    EXPECT_EQ(Prefs::GetString("GiftsSaveData"), "{\"m_openedGifts\":[3,7]}");
    Rebuild();
    EXPECT_EQ(tracker->OpenedGifts(), (std::vector<PageID>{PageID(3), PageID(7)}));
}

TEST_F(UserProgressTest, UnreadableGiftsRecoverToAnEmptyList) {
    // The first text is cut off and does not parse; the second is valid JSON but holds a string
    // where the array belongs.
    for (const char* stored : {"{\"m_openedGifts\":[3,", "{\"m_openedGifts\":\"3\"}"}) {
        SCOPED_TRACE(stored);
        Prefs::SetString("GiftsSaveData", stored);
        // Opened before the rebuild, because the warning is logged while the tracker starts.
        engine::ScopedLogCapture log;
        Rebuild();
        EXPECT_TRUE(tracker->OpenedGifts().empty());
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[UserProgressTracker]"));
        tracker->OpenGift(PageID(2));
        EXPECT_EQ(Prefs::GetString("GiftsSaveData"), "{\"m_openedGifts\":[2]}");
    }
}

// `[1e400]` is beyond a double: the stored gifts recover with a warning
// instead of aborting Awake.
TEST_F(UserProgressTest, StoredRecordsBeyondADoubleRecoverAtStart) {
    std::ifstream in(std::filesystem::path(GAME_FIXTURES_DIR) / "damaged" / "stored-1e400.json");
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure the fixture holds the very number under test, not some other damage that would
    // also lead to a warning.
    ASSERT_EQ(stored, "[1e400]");
    Prefs::SetString("GiftsSaveData", stored);
    engine::ScopedLogCapture log;
    Rebuild();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[UserProgressTracker]"));
    EXPECT_TRUE(tracker->OpenedGifts().empty());
    tracker->OpenGift(PageID(2));
    EXPECT_EQ(Prefs::GetString("GiftsSaveData"), "{\"m_openedGifts\":[2]}");
}

TEST_F(UserProgressTest, ResetDeletesEveryKeyOfEveryPart) {
    tracker->OpenGift(PageID(1));
    tracker->SetRatedUs(true);
    Prefs::SetInt("PageProgress_3", 1);  // another part's key
    UserSettings().SetMusicEnabled(false);
    // Reset clears Prefs as a whole, so it also takes keys that belong to other parts. The gift
    // list in memory has to be emptied along with them.
    tracker->ResetProgress();
    for (const char* key : {"GiftsSaveData", "RatedUs", "PageProgress_3", "MusicState"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_TRUE(tracker->OpenedGifts().empty());
    EXPECT_TRUE(UserSettings().MusicEnabled());
}

TEST_F(UserProgressTest, MusicChangesAreAnnouncedVibrationIsNot) {
    UserSettings settings;
    int heard = 0;
    // The handler runs inside SetMusicEnabled, after the value was stored. The token ends the
    // subscription, so the second music change goes unheard and the count stays at 1.
    auto token = settings.SubscribeMusicChanged([&] {
        ++heard;
        EXPECT_FALSE(settings.MusicEnabled()) << "stored before the event";
    });
    settings.SetVibroEnabled(false);
    settings.SetMusicEnabled(false);
    settings.UnsubscribeMusicChanged(token);
    settings.SetMusicEnabled(false);
    EXPECT_EQ(heard, 1);
}

TEST_F(UserProgressTest, TrialPeriodFollowsTheRemoteTrialLevels) {
    // The SDK hands out this configuration once initialised (at once here).
    std::filesystem::path config = data.Path() / "trial.json";
    for (int trialLevels : {0, 3}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // init runs.
        std::ofstream(config) << "{\"gameplay_trial_levels\":" << trialLevels << "}";
        Rebuild();
        sdk::SdkOptions options;
        options.initSeconds = 0;
        options.gameConfig = config;
        sdk::SdkOptions::Override(options);
        game::ads::Orvek::init({"test"});
        for (int last = 0; last <= 4; ++last) {
            Prefs::SetInt("LastUnlocked", last);
            // With 3 trial levels the indexes 0, 1 and 2 are in the trial and 3 and 4 are not;
            // with 0 no index is.
            EXPECT_EQ(tracker->IsTrialPeriod(), last < trialLevels) << "trial " << trialLevels << ", last unlocked " << last;
        }
    }
}

}  // namespace
