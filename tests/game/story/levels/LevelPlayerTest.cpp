// The timeline level player end to end over fakes: a choice freezes the frame
// after its marker, the pick continues or jumps and reveals later (delay 0
// still waits a frame), a bad branch's game over offers the revive screens,
// a granted revive rewinds to the checkpoint and presents the same choice
// number again, a late reveal of the replaced attempt is dropped, a declined
// revive loses, the win ends with its dance, and snapshot markers put the
// choice counter back on later passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelOwner.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ReviveRequest.h"
#include "game/contracts/ScreenReference.h"
#include "game/story/levels/ChoiceScenario.h"
#include "game/story/levels/LevelPlayer.h"
#include "game/story/levels/Option.h"
#include "game/story/levels/State.h"
#include "support/FakeScreens.h"
#include "support/Recorder.h"

namespace {

using game::app::OutcomeType;
using game::app::Result;
using namespace game::story;
using testing_support::Recorder;

// Shared by reference among the fakes, so calls to different collaborators land in one log and
// their relative order can be compared. The test steers the fakes through the other members.
struct Fakes {
    Recorder log;
    std::function<void(int)> pick;  // the pending choice's callback
    int presentedChoice = 0;
    bool reviveGranted = true;
};

class FakeChoiceMaker : public IChoiceMaker {
public:
    explicit FakeChoiceMaker(Fakes& f) : f(f) {}
    // Keeps the callback without calling it, so the level stays waiting until the test calls
    // f.pick with an option index. A second presentation overwrites the callback of the first.
    void PresentChoice(const std::vector<Option>& options, int choiceIndex, std::function<void(int)> callback) override {
        f.log.Add("present " + std::to_string(choiceIndex) + " of " + std::to_string(options.size()));
        f.presentedChoice = choiceIndex;
        f.pick = std::move(callback);
    }
    // The completion callback is dropped, so nothing in the player may depend on it in these
    // tests. The time is cut to three characters: 1.0 prints as "1.000000" and is logged as "1.0".
    void ShowOutcomeAndHide(int index, OutcomeType type, float time, std::function<void()>) override {
        f.log.Add("outcome " + std::to_string(index) + " " + game::app::ToString(type) + " " + std::to_string(time).substr(0, 3));
    }
    void HideInstant() override { f.log.Add("hideInstant"); }
    Fakes& f;
};

class FakeListener : public game::app::ILevelListener {
public:
    explicit FakeListener(Fakes& f) : f(f) {}
    void Register(game::app::ILevel*) override { f.log.Add("register"); }
    void OnLevelStarted() override { f.log.Add("started"); }
    void OnChoiceStarted(int32_t i) override { f.log.Add("choiceStarted " + std::to_string(i)); }
    void OnChoiceEnded(int32_t i, OutcomeType o) override { f.log.Add("choiceEnded " + std::to_string(i) + " " + game::app::ToString(o)); }
    void OnReviveUsed(int32_t i) override { f.log.Add("reviveUsed " + std::to_string(i)); }
    void OnChoiceReset(int32_t i) override { f.log.Add("choiceReset " + std::to_string(i)); }
    void OnLevelFinished(Result r) override { f.log.Add(std::string("finished ") + (r.IsCompleted() ? "won" : "lost")); }
    Fakes& f;
};

// Stays silent, so the "register" line in the log can only come from the listener.
class FakeOwner : public game::app::ILevelOwner {
public:
    void Register(game::app::ILevel*) override {}
};

class FakeDim : public IDimScreen {
public:
    explicit FakeDim(Fakes& f) : f(f) {}
    // Runs the callback inside the call, so a fade costs no frames and the steps that follow it
    // are logged at once.
    void Shadow(bool a, std::function<void()> cb) override {
        f.log.Add(std::string("shadow ") + (a ? "on" : "off"));
        if (cb) cb();
    }
    void Curtain(bool a, std::function<void()> cb) override { Curtain(a, 0.0f, std::move(cb)); }
    void Curtain(bool a, float delay, std::function<void()> cb) override {
        // The delay is noted as "late" but not waited for.
        f.log.Add(std::string("curtain ") + (a ? "down" : "up") + (delay > 0 ? " late" : ""));
        if (cb) cb();
    }
    engine::Routine ShadowWait(bool) override { co_return; }
    engine::Routine CurtainWait(bool) override { co_return; }
    Fakes& f;
};

class FakeAds : public game::IAdsSupplier {
public:
    explicit FakeAds(Fakes& f) : f(f) {}
    bool WasRewardSkipped() const override { return false; }
    // A reward is always on offer here, which lets the game over go on to the revive screen.
    bool IsRewardReady(const std::string&) override { return true; }
    engine::Routine PlayReward(std::string) override { co_return; }
    void PlayInterstitial(const std::string& place, std::function<void()> cb) override {
        f.log.Add("interstitial " + place);
        if (cb) cb();
    }
    engine::Routine PlayInterstitial(std::string) override { co_return; }
    bool IsInterstitialReady(const std::string&) override { return false; }
    Fakes& f;
};

// Screens that answer at once: the game-over screen resolves, the revive
// screen resolves with the test's answer.
class FakeScreens : public game::IScreenManager {
public:
    explicit FakeScreens(Fakes& f) : f(f) {}
    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return true; }
    bool HasStacked(const std::string&) const override { return false; }
    void Push(const std::string& id, std::shared_ptr<game::Request> request, std::function<void()>) override {
        f.log.Add("push " + id);
        // The answer is written before Resolve, so whoever is told of the resolve already finds it
        // in place. The cast yields null for a null request or one of another type, which is then
        // resolved without an answer.
        if (auto* revive = dynamic_cast<ReviveRequest*>(request.get())) revive->Revived = f.reviveGranted;
        if (request) request->Resolve();
    }
    void Pop(std::function<void()>) override {}
    void Pop(const std::string&, std::function<void()>) override {}
    void Replace(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    std::string GetTopScreen() const override { return ""; }
    Fakes& f;
};

// Story: checkpoint at 0.5, snapshot at 0.6, choice at 1 (good: on; bad: jump
// to the bad branch), win at 3. Bad branch: game over at 1.
const char* MainTimeline = R"({ "duration": 4, "tracks": [ { "name": "Story", "kind": "Marker", "markers": [
    { "type": "Checkpoint", "time": 0.5 },
    { "type": "SnapshotMarker", "time": 0.6 },
    { "type": "ChoiceMarker", "time": 1, "fields": { "m_options": [
        { "m_outcome": "Good", "m_revealDelay": 0.5 },
        { "m_outcome": "Bad", "m_revealDelay": REVEAL, "m_jump": { "m_timeline": "BAD" } } ] } },
    { "type": "WinMarker", "time": 3, "fields": { "m_winDance": "dances/tovik.json" } } ] } ] })";
// Holds no checkpoint of its own, so a revive from this branch goes back to the one at 0.5 on the
// main timeline.
const char* BadTimeline = R"({ "duration": 2, "tracks": [ { "name": "Story", "kind": "Marker", "markers": [
    { "type": "GameOverMarker", "time": 1 } ] } ] })";

class LevelPlayerTest : public ::testing::Test {
protected:
    // Builds the whole level: parses both timelines, binds the fakes, creates the director and the
    // player. It must run before Play, and a test calls it once.
    void Build(double badRevealDelay = 0.25) {
        std::string text = MainTimeline;
        // Swaps the placeholder for a number so that the text parses; the 6 is the length of
        // REVEAL. A delay of 0.25 goes in as 0.250000.
        text.replace(text.find("REVEAL"), 6, std::to_string(badRevealDelay));
        bad = engine::TimelineAsset::LoadFromText(BadTimeline, "timelines/bad.json");
        // The option's jump names a file; the test hands the parsed asset over by name.
        text.replace(text.find("BAD"), 3, "timelines/test_bad.json");
        main = engine::TimelineAsset::LoadFromText(text, "timelines/main.json");
        auto& c = world.GetContainer();
        auto screens = std::make_shared<FakeScreens>(f);
        // The fakes are bound before the player component is added, because the player registers
        // with the listener before Build returns.
        c.BindInstance<game::app::ILevelOwner>(std::make_shared<FakeOwner>());
        c.BindInstance<game::app::ILevelListener>(std::make_shared<FakeListener>(f));
        c.BindInstance<game::IAdsSupplier>(std::make_shared<FakeAds>(f));
        c.BindInstance<IChoiceMaker>(std::make_shared<FakeChoiceMaker>(f));
        c.BindInstance<IDimScreen>(std::make_shared<FakeDim>(f));
        c.BindInstance<game::IScreenReferences>(std::make_shared<testing_support::FakeScreenReferences>(screens));
        engine::GameObject* root = world.CreateGameObject("Level");
        director = root->AddComponent<engine::PlayableDirector>();
        player = root->AddComponent<LevelPlayer>();
        player->m_director = director;
        player->m_gameOverScreen = "GameOver";
        player->m_reviveScreen = "Revive";
        player->SetTimelines({main, bad});
        // Gives the new components a frame with their fields set before a test starts the level.
        world.Tick();
    }
    void Play() {
        // Logs the result passed to the caller apart from the listener's "finished" line, so the
        // order of the two can be checked.
        player->PlayLevel([this](Result r) {
            f.log.Add(std::string("callback ") + (r.IsCompleted() ? "won " + r.Dance.key : "lost"));
        });
    }
    // Takes a frame as 1/60 s. Adding 0.5 rounds to the nearest frame, so a product that lands
    // just under a whole number does not lose one: 1.2 s is 72 frames and 0.45 s is 27.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Tick();
    }
    bool Logged(const std::string& line) const {
        return std::find(f.log.lines.begin(), f.log.lines.end(), line) != f.log.lines.end();
    }
    // Returns the log from the first line equal to the given one to the end, so a comparison also
    // fails on extra lines after the expected ones. If the line is missing the result is empty,
    // and the comparison fails without reading past the end.
    std::vector<std::string> From(const std::string& first) const {
        auto it = std::find(f.log.lines.begin(), f.log.lines.end(), first);
        return {it, f.log.lines.end()};
    }

    // Declared before the world and so destroyed after it: the fakes bound in the world's
    // container hold references to this object.
    Fakes f;
    engine::World world;
    std::shared_ptr<engine::TimelineAsset> main, bad;
    engine::PlayableDirector* director = nullptr;
    LevelPlayer* player = nullptr;
};

TEST_F(LevelPlayerTest, RegistersWhenCreatedAndCountsTheChoices) {
    Build();
    EXPECT_EQ(f.log.lines.front(), "register");
    // Only the main timeline has a choice marker, so handing over the bad branch as well adds
    // nothing to the count.
    EXPECT_EQ(player->ChoiceCount(), 1);
}

TEST_F(LevelPlayerTest, AChoiceFreezesTheFrameJustAfterItsMarker) {
    Build();
    Play();
    EXPECT_EQ(f.log.lines.back(), "started");
    Seconds(1.2);
    EXPECT_EQ(director->State(), engine::PlayState::Paused);
    // The frozen time is the marker's 1 plus a float step of 0.016. The cast keeps the float's
    // rounding; a plain double 0.016 differs by more than EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(director->Time(), 1.0 + static_cast<double>(0.016f));
    EXPECT_EQ(player->CurrentState()->CurrentChoice, 1);
    EXPECT_EQ(From("present 1 of 2"), (std::vector<std::string>{"present 1 of 2", "choiceStarted 1"}));
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(director->Time(), 1.0 + static_cast<double>(0.016f)) << "stays frozen until the pick";
}

TEST_F(LevelPlayerTest, AGoodPickResumesAndRevealsAfterItsDelayThenTheLevelIsWon) {
    Build();
    Play();
    Seconds(1.2);
    f.pick(0);
    EXPECT_EQ(director->State(), engine::PlayState::Playing);
    // 27 frames after the pick, short of the 0.5 s delay. The 6 frames that follow bring it to
    // 0.55 s, just past it.
    Seconds(0.45);
    EXPECT_FALSE(Logged("choiceEnded 1 Good")) << "the reveal waits its 0.5 s";
    Seconds(0.1);
    EXPECT_EQ(From("outcome 0 Good 1.0"), (std::vector<std::string>{"outcome 0 Good 1.0", "choiceEnded 1 Good"}));
    // Play resumed at about 1.016 and has run 0.55 s; two more seconds carry it to about 3.57,
    // past the win marker at 3.
    Seconds(2.0);
    EXPECT_EQ(From("callback won dances/tovik.json"), (std::vector<std::string>{"callback won dances/tovik.json", "finished won"}));
}

TEST_F(LevelPlayerTest, ARevealWithDelayZeroWaitsForTheNextFrame) {
    Build(0.0);
    Play();
    Seconds(1.2);
    // The bad option jumps to a timeline file: give the director the parsed one instead.
    auto& options = const_cast<std::vector<Option>&>(
        static_cast<const ChoiceMarker&>(*main->MarkerTrack()->Markers()[2]).Options());
    // The options reference points into the marker owned by main, the same asset the player was
    // given, so the new jump takes effect at the pick.
    options[1].m_jump = Jump::ToTime(bad, 0.0f);
    f.pick(1);
    EXPECT_FALSE(Logged("choiceEnded 1 Bad")) << "not inside the pick";
    // The jump, unlike the reveal, happens inside the pick: the director is already on the bad
    // branch before another frame runs.
    EXPECT_EQ(director->Asset(), bad);
    world.Tick();
    EXPECT_TRUE(Logged("choiceEnded 1 Bad"));
}

class LevelPlayerGameOverTest : public LevelPlayerTest {
protected:
    // Brings the level to the moment after the bad pick, with the director on the bad branch and
    // the reveal still pending. A test that wants the revive declined must say so before the game
    // over is reached.
    void PickBad(double revealDelay) {
        Build(revealDelay);
        // Index 2 is the choice marker, after the checkpoint and the snapshot marker. The cast is
        // unchecked, so putting another marker ahead of it in MainTimeline means changing this
        // index too.
        auto& options = const_cast<std::vector<Option>&>(
            static_cast<const ChoiceMarker&>(*main->MarkerTrack()->Markers()[2]).Options());
        options[1].m_jump = Jump::ToTime(bad, 0.0f);
        Play();
        Seconds(1.2);
        f.pick(1);
    }
};

TEST_F(LevelPlayerGameOverTest, AGrantedReviveRewindsToTheCheckpointAndPresentsTheSameChoiceAgain) {
    PickBad(0.25);
    // The game over at 1 s uses up most of this. The remaining 0.2 s replays the main timeline
    // from 0.5 to about 0.7, past the snapshot marker at 0.6, which is why "choiceReset 0" already
    // ends the log.
    Seconds(1.2);  // the bad branch reaches its game over
    EXPECT_EQ(From("shadow on"), (std::vector<std::string>{"shadow on", "push GameOver", "push Revive", "reviveUsed 0",
                                                           "hideInstant", "shadow off", "choiceReset 0"}))
        << "the snapshot marker after the checkpoint, passed again, puts the counter back";
    // A granted revive begins a new attempt, so the index goes from 0 to 1.
    EXPECT_EQ(player->CurrentState()->AttemptIndex, 1);
    EXPECT_EQ(director->Asset(), main);
    Seconds(0.7);  // from the checkpoint at 0.5 to the choice at 1
    EXPECT_EQ(f.presentedChoice, 1) << "the revive stepped the counter back";
    f.pick(0);
    // From the freeze at about 1.016 this reaches about 3.5, beyond the win marker at 3.
    Seconds(2.5);
    EXPECT_EQ(f.log.lines.back(), "finished won");
}

TEST_F(LevelPlayerGameOverTest, ARevealOfTheAttemptARevivedReplacedIsDropped) {
    PickBad(3.0);  // outlasts the branch up to the game over
    Seconds(1.2);
    ASSERT_TRUE(Logged("reviveUsed 0"));
    // Together with the 1.2 s above, 3.2 s have passed since the pick. The 3 s delay is over, so a
    // missing reveal means it was dropped and is not merely still waiting.
    Seconds(2.0);
    EXPECT_FALSE(Logged("choiceEnded 1 Bad"));
    EXPECT_FALSE(Logged("outcome 1 Bad 1.0"));
}

TEST_F(LevelPlayerGameOverTest, ADeclinedReviveLosesTheLevelThenHidesTheChoicesAndTheShadow) {
    // Set before Build, which works because the screens fake reads it through its reference only
    // when a revive request is pushed.
    f.reviveGranted = false;
    PickBad(0.25);
    Seconds(1.2);
    // The caller hears of the loss before the listener does, and the choices and the shadow are
    // cleared only after both.
    EXPECT_EQ(From("push Revive"), (std::vector<std::string>{"push Revive", "interstitial ad_interstitial_gameOver",
                                                             "callback lost", "finished lost", "hideInstant", "shadow off"}));
}

}  // namespace
