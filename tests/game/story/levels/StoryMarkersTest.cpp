/*
 * Checks that marker records written as JSON become typed markers, that playing a timeline hands
 * them to a receiver in time order, and that jumps, choice counts and win dances follow from their
 * fields. One JSON level feeds the delivery, counting and landing tests, so moving or adding a
 * marker there changes expected values in all three. The remaining tests build records in code or
 * from small JSON pieces to pin defaults, fallbacks and exceptions. The damaged-dance test swaps
 * the global content root and has to put it back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/base/Exceptions.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/app/LevelDetails.h"
#include "game/story/levels/Bookmark.h"
#include "game/story/levels/BubbleMarker.h"
#include "game/story/levels/Checkpoint.h"
#include "game/story/levels/ChoiceMarker.h"
#include "game/story/levels/ChoiceReveal.h"
#include "game/story/levels/GameOverMarker.h"
#include "game/story/levels/JumpMarker.h"
#include "game/story/levels/MusicMarker.h"
#include "game/story/levels/VibroMarker.h"
#include "game/story/levels/WinDance.h"
#include "game/story/levels/WinMarker.h"

using namespace engine;
using namespace game::story;
using game::app::LevelDetails;
using game::app::OutcomeType;

namespace {

// The markers are not in time order: the bubble at 0.25 is third in the text. The tag river
// appears twice, at 0.5 and 2.75, and there is a choice on a Signal track besides the two on the
// Marker track. The tests below rely on each of these.
const char* kLevel = R"({ "tracks": [
  { "name": "Story", "kind": "Marker", "markers": [
    { "type": "Bookmark", "time": 0.5, "fields": { "m_tag": "river" } },
    { "type": "ChoiceMarker", "time": 1, "fields": { "m_options": [
        { "m_outcome": "Bad", "m_icon": "sprites/icons/run.png", "m_revealDelay": 0.5 },
        { "m_icon": "sprites/icons/hide.png", "m_jump": { "m_landing": "Bookmark", "m_bookmark": "river" } } ] } },
    { "type": "BubbleMarker", "time": 0.25, "fields": { "m_message": "sprites/bubbles/hello.png" } },
    { "type": "Checkpoint", "time": 0.5 },
    { "type": "GameOverMarker", "time": 2, "fields": { "m_actor": "CaveGirl" } },
    { "type": "VibroMarker", "time": 2, "fields": { "m_type": "Medium" } },
    { "type": "MusicMarker", "time": 2.5, "fields": { "m_music": "music/calm.ogg", "m_fadeIn": 1 } },
    { "type": "Bookmark", "time": 2.75, "fields": { "m_tag": "river" } },
    { "type": "ChoiceMarker", "time": 3 },
    { "type": "WinMarker", "time": 3, "fields": { "m_winDance": "dances/tovik.json" } } ] },
  { "name": "Extra", "kind": "Signal", "markers": [ { "type": "ChoiceMarker", "time": 1 } ] } ] })";

// Keeps what it hears as identifier texts, so one comparison covers both order and content. The
// pointer to the first choice is borrowed from the timeline being played.
class Scenario : public Component, public INotificationReceiver {
public:
    std::vector<std::string> heard;
    const ChoiceMarker* firstChoice = nullptr;
    void OnNotify(PlayableDirector&, Marker& marker) override {
        heard.push_back(marker.Identifier());
        if (auto* c = dynamic_cast<ChoiceMarker*>(&marker); c && !firstChoice) firstChoice = c;
    }
};

TEST(StoryMarkers, ReadFromTimelinesAndReachTheReceiversInTimeOrder) {
    World world;
    auto* director = world.CreateGameObject("level")->AddComponent<PlayableDirector>();
    // The receiver sits on the director's own object and is added before Play, so no notification
    // can come ahead of it.
    auto* scenario = director->GetGameObject()->AddComponent<Scenario>();
    director->SetAsset(TimelineAsset::LoadFromText(kLevel, "timelines/level.json"));
    director->Play();
    // A single step of 5 seconds passes all markers, the last of them at 3, so the order has to
    // hold within one advance and not just from frame to frame.
    director->Advance(5.0);
    // The two neighbouring choices are both at time 1, one from Story and one from the Signal
    // track Extra. Markers sharing a time, such as the game over and the vibro at 2, come in the
    // order they are written.
    EXPECT_EQ(scenario->heard, (std::vector<std::string>{"Bubble marker sprites/bubbles/hello.png", "Checkpoint", "Choice Marker", "Choice Marker",
                                                         "Game Over Marker", "Vibro Marker", "Music Marker", "Choice Marker", "Win Marker"}))
        << "bookmarks are never delivered";
    ASSERT_NE(scenario->firstChoice, nullptr);
    // Two options show that the first choice heard was the one on Story; the one on Extra has
    // none. Its second option leaves out m_outcome and must come out as Good.
    const auto& options = scenario->firstChoice->Options();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].Type(), OutcomeType::Bad);
    EXPECT_EQ(options[0].RevealDelay(), 0.5f);
    EXPECT_EQ(options[1].Type(), OutcomeType::Good) << "the default outcome";
    EXPECT_EQ(options[1].Icon().key, "sprites/icons/hide.png");

    auto asset = director->Asset();
    const auto& markers = asset->MarkerTrack()->Markers();
    // The first record in the text is a bookmark at 0.5, so finding the bubble at index 0 shows
    // that the track keeps its markers sorted by time.
    auto* bubble = dynamic_cast<const BubbleMarker*>(markers[0].get());
    ASSERT_NE(bubble, nullptr);
    // Neither the duration nor the bone is in the JSON, so these are the defaults that levels
    // depend on when they leave them out.
    EXPECT_EQ(bubble->Duration(), 2.0f);
    EXPECT_EQ(bubble->BoneName(), "bone_Head_Main");
    // The null pointer passed in only selects the marker type. It is also what comes back when
    // nothing matches, so each type asked for below must be present in kLevel.
    auto find = [&](auto* typed) {
        for (auto& m : markers)
            if (auto* t = dynamic_cast<decltype(typed)>(m.get())) return t;
        return typed;
    };
    EXPECT_EQ(find(static_cast<const GameOverMarker*>(nullptr))->Actor(), ReviveActor::CaveGirl);
    EXPECT_EQ(find(static_cast<const VibroMarker*>(nullptr))->Type(), VibroMarker::VibrationType::Medium);
    auto* music = find(static_cast<const MusicMarker*>(nullptr));
    EXPECT_EQ(music->FadeIn(), 1.0f);
    // Only m_fadeIn is written in the JSON; the fade out is the default.
    EXPECT_EQ(music->FadeOut(), 0.25f);
    EXPECT_EQ(find(static_cast<const WinMarker*>(nullptr))->Dance().key, "dances/tovik.json");
}

TEST(StoryMarkers, LevelDetailsCountsTheChoiceMarkersOfEachMarkerTrack) {
    auto level = TimelineAsset::LoadFromText(kLevel, "level.json");
    auto noMarkerTrack = TimelineAsset::LoadFromText(R"({ "tracks": [ { "name": "S", "kind": "Signal", "markers": [ { "type": "ChoiceMarker", "time": 1 } ] } ] })", "b.json");
    EXPECT_EQ(LevelDetails({level}).ChoiceNumber, 2) << "only the marker track counts";
    // An asset listed twice is counted twice, and one without a marker track adds nothing: 2 + 0 +
    // 2 = 4.
    EXPECT_EQ(LevelDetails({level, noMarkerTrack, level}).ChoiceNumber, 4);
    EXPECT_EQ(LevelDetails(std::vector<std::shared_ptr<TimelineAsset>>{}).ChoiceNumber, 0);
}

TEST(StoryMarkers, JumpLandings) {
    auto level = TimelineAsset::LoadFromText(kLevel, "level.json");
    // Each jump is built with a time of 1.5, so the rows expecting 0 also show that a start
    // landing or an unmatched bookmark ignores that time.
    struct Case { Jump::LandingType landing; std::string bookmark; double time; } cases[] = {
        {Jump::LandingType::Start, "", 0.0},
        {Jump::LandingType::Time, "", 1.5},
        {Jump::LandingType::Bookmark, "river", 0.5},  // the first of two
        {Jump::LandingType::Bookmark, "River", 0.0},  // case matters: none matches
    };
    for (auto& c : cases) {
        Jump jump = Jump::ToTime(level, 1.5f);
        jump.m_landing = c.landing;
        jump.m_bookmark = c.bookmark;
        EXPECT_TRUE(jump.CanJump());
        EXPECT_DOUBLE_EQ(jump.GetTime(), c.time) << c.bookmark;
    }
    // A bookmark landing on a timeline with no marker track falls back to the start, like a tag
    // that isn't found.
    Jump onAssetWithoutMarkerTrack = Jump::ToTime(TimelineAsset::LoadFromText(R"({ "tracks": [] })", "e.json"), 0);
    onAssetWithoutMarkerTrack.m_landing = Jump::LandingType::Bookmark;
    EXPECT_EQ(onAssetWithoutMarkerTrack.GetTime(), 0.0);
    // The landing value is outside the enum, and the exception is about that value even though
    // this jump has no timeline either.
    Jump broken;
    broken.m_landing = static_cast<Jump::LandingType>(7);
    EXPECT_THROW(broken.GetTime(), ArgumentOutOfRangeException);
    EXPECT_FALSE(Jump().CanJump());
    EXPECT_EQ(Jump().Landing(), Jump::LandingType::Start);
}

TEST(StoryMarkers, RecordsOwnTheirJumpsAndRevealsStayOneSecond) {
    // Changing one marker's jump must leave the other's alone; a default jump shared between
    // records would show up here.
    JumpMarker a, b;
    a.m_jump.m_time = 3;
    EXPECT_EQ(b.GetJump().m_time, 0.0f);
    Option option(AssetKey("sprites/icons/a.png"));
    EXPECT_EQ(option.Type(), OutcomeType::Good);
    EXPECT_EQ(option.RevealDelay(), 0.0f);
    EXPECT_FALSE(option.GetJump().CanJump());
    ChoiceReveal reveal(4);
    EXPECT_EQ(reveal.AttemptIndex(), 4);
    EXPECT_EQ(reveal.StayTime(), 1.0f);
    EXPECT_EQ(reveal.Identifier(), "Choice Reveal Marker");
}

// Inputs the fuzzer found: content errors naming the file, not a stack overflow or a stray exception.
TEST(WinDanceRecord, DamagedFilesAreContentErrorsNamingTheFile) {
    // The content root is shared by the whole process, so it is remembered here and set back after
    // the loop for the tests that read shipped content.
    const std::filesystem::path root = engine::Content::Root();
    engine::Content::SetRoot(GAME_FIXTURES_DIR);
    for (const char* key : {"damaged/dance-nested-600.json", "damaged/dance-1e400.json", "damaged/no-such-dance.json"}) {
        try {
            WinDance::Load(key);
            // Returning normally counts as a failure too. An exception of another type isn't
            // caught below and fails the test as well.
            ADD_FAILURE() << "no error for " << key;
        } catch (const ContentException& e) {
            // Looks for the key anywhere in the message, so text around it may change freely.
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
    engine::Content::SetRoot(root);
}

TEST(WinDanceRecord, ExitDestinationAnimationsAndFlip) {
    WinDance dance;
    ReadValue(dance, Json::parse(R"({ "m_animations": ["a", "b", "c"], "m_flipPercent": 0, "m_exitDestination": "AlbumScreen" })"), ReadContext("d.json"));
    using game::progress::AlbumUnlock;
    // The album is the exit only when it is unlocked by completing the game. With ByLevels the
    // same record leads to the start screen.
    EXPECT_EQ(dance.ExitDestination(AlbumUnlock::ByGameCompletion), DestinationScreen::AlbumScreen);
    EXPECT_EQ(dance.ExitDestination(AlbumUnlock::ByLevels), DestinationScreen::StartScreen);
    dance.m_exitDestination = DestinationScreen::StartScreen;
    EXPECT_EQ(dance.ExitDestination(AlbumUnlock::ByGameCompletion), DestinationScreen::StartScreen);
    dance.m_exitDestination = static_cast<DestinationScreen>(5);
    EXPECT_THROW(dance.ExitDestination(AlbumUnlock::ByGameCompletion), ArgumentOutOfRangeException);

    // The fixed seed repeats the same draws on each run. A hundred draws are plenty to see all
    // three animations and to show that no draw flips at 0.
    RandomGenerator random(7);
    std::set<std::string> picked;
    bool flipped = false;
    for (int i = 0; i < 100; ++i) {
        picked.insert(dance.GetAnimation(random));
        flipped = flipped || dance.Flipped(random);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(flipped) << "a flip percent of 0 never flips";
    dance.m_flipPercent = 1.0f;
    EXPECT_TRUE(dance.Flipped(random));
    // With no animations left there is nothing to pick, and that is an exception, not an empty
    // name.
    dance.m_animations.clear();
    EXPECT_THROW(dance.GetAnimation(random), InvalidOperationException);
}

}  // namespace
