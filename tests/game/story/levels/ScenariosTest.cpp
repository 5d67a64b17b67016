// The pieces under the level player: the entry point's dispatch rules, the
// free revive of rewardless games (with and without a checkpoint), restores
// of the choice counter on later passes, checkpoints on two timelines, and the
// snapshot's round trip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/story/levels/AnimationRestore.h"
#include "game/story/levels/Bookmark.h"
#include "game/story/levels/BubbleScenario.h"
#include "game/story/levels/VibrationScenario.h"
#include "game/story/levels/CheckpointScenario.h"
#include "game/story/levels/EntryPoint.h"
#include "game/story/levels/GameOverScenario.h"
#include "game/story/levels/JumpScenario.h"
#include "game/story/levels/ProgressRestore.h"
#include "game/story/levels/SnapshotMarker.h"
#include "game/story/levels/Snapshoter.h"
#include "support/Recorder.h"

namespace {

using namespace game::story;
using game::app::OutcomeType;
using testing_support::Recorder;

// A plain struct made up for these tests: the entry point picks a scenario by the type of the
// notification, so no marker or timeline is needed.
struct Note {
    int value = 0;
};

class RecordNote : public IScenario<Note> {
public:
    explicit RecordNote(Recorder& r) : r(r) {}
    void OnNotify(const Note& n, EntryPoint&) override { r.Add("note " + std::to_string(n.value)); }
    Recorder& r;
};

class EntryPointTest : public ::testing::Test {
protected:
    // The members below are initialised in this order and build on one another: the world creates
    // the owner, the owner carries the component, and the entry point runs its routines on that
    // component.
    engine::World world;
    engine::GameObject* owner = world.CreateGameObject("Owner");
    // A director is used because derived tests also need one; they cast this pointer back to
    // PlayableDirector.
    engine::Component* routines = owner->AddComponent<engine::PlayableDirector>();
    std::shared_ptr<EntryPoint> entry = std::make_shared<EntryPoint>(*routines);
    Recorder r;
};

TEST_F(EntryPointTest, DispatchesByExactTypeAndIgnoresTheRest) {
    entry->AddScenario<Note>(std::make_shared<RecordNote>(r));
    // Delivers inside the call, so the note is logged without a tick.
    entry->ChainImmediate(Note{1});
    Bookmark bookmark;
    entry->OnNotify(bookmark);  // no scenario for bookmarks
    EXPECT_EQ(r.lines, (std::vector<std::string>{"note 1"}));
    // One type takes one scenario. A second registration throws and does not replace the first.
    EXPECT_THROW(entry->AddScenario<Note>(std::make_shared<RecordNote>(r)), engine::InvalidOperationException);
}

TEST_F(EntryPointTest, ChainWaitsItsGameTimeAndDelayZeroWaitsForTheNextCheck) {
    entry->AddScenario<Note>(std::make_shared<RecordNote>(r));
    entry->Chain(Note{0}, 0.0f);
    entry->Chain(Note{5}, 0.5f);
    EXPECT_TRUE(r.lines.empty()) << "nothing inside the call";
    world.Tick();
    EXPECT_EQ(r.lines, (std::vector<std::string>{"note 0"}));
    // 31 ticks after the first make 32, about 0.53 s at 60 frames a second, which is just over the
    // 0.5 s delay.
    for (int i = 0; i < 31; ++i) world.Tick();
    EXPECT_EQ(r.lines, (std::vector<std::string>{"note 0", "note 5"}));
}

TEST_F(EntryPointTest, AChainDiesWithItsOwner) {
    entry->AddScenario<Note>(std::make_shared<RecordNote>(r));
    entry->Chain(Note{1}, 0.1f);
    // The delayed note runs as a routine on the owner's component, so destroying the owner ends
    // it. The 20 ticks below cover about 0.33 s, well past the 0.1 s delay, so an empty log shows
    // that it will not come.
    engine::Object::Destroy(owner);
    for (int i = 0; i < 20; ++i) world.Tick();
    EXPECT_TRUE(r.lines.empty());
}

// A listener, dimmer, adverts and choice maker that only write down their calls.
struct Log : game::app::ILevelListener, IDimScreen, game::IAdsSupplier, IChoiceMaker {
    // One recorder for all four roles, so the order of calls across them can be compared. The
    // methods with empty bodies are left out of the expected lines on purpose.
    Recorder r;
    void Register(game::app::ILevel*) override {}
    void OnLevelStarted() override {}
    void OnChoiceStarted(int32_t) override {}
    void OnChoiceEnded(int32_t, OutcomeType) override {}
    void OnReviveUsed(int32_t i) override { r.Add("reviveUsed " + std::to_string(i)); }
    void OnChoiceReset(int32_t i) override { r.Add("choiceReset " + std::to_string(i)); }
    void OnLevelFinished(game::app::Result res) override { r.Add(res.IsCompleted() ? "finished won" : "finished lost"); }
    void Shadow(bool a, std::function<void()> cb) override {
        r.Add(a ? "shadow on" : "shadow off");
        if (cb) cb();
    }
    void Curtain(bool a, std::function<void()> cb) override { Curtain(a, 0.0f, std::move(cb)); }
    void Curtain(bool a, float delay, std::function<void()> cb) override {
        // Comparing floats for equality works here because the suffix is wanted only for exactly
        // 0.2f; any other delay leaves the line without it and the comparison fails.
        r.Add(std::string(a ? "curtain down" : "curtain up") + (delay == 0.2f ? " after 0.2" : ""));
        if (cb) cb();
    }
    engine::Routine ShadowWait(bool) override { co_return; }
    engine::Routine CurtainWait(bool) override { co_return; }
    bool WasRewardSkipped() const override { return false; }
    bool IsRewardReady(const std::string&) override { return false; }
    engine::Routine PlayReward(std::string) override { co_return; }
    void PlayInterstitial(const std::string& place, std::function<void()> cb) override {
        r.Add("interstitial " + place);
        // Called at once, so the steps that follow an advert need no frames.
        if (cb) cb();
    }
    engine::Routine PlayInterstitial(std::string) override { co_return; }
    bool IsInterstitialReady(const std::string&) override { return false; }
    void PresentChoice(const std::vector<Option>&, int, std::function<void(int)>) override {}
    void ShowOutcomeAndHide(int, OutcomeType, float, std::function<void()>) override {}
    void HideInstant() override { r.Add("hideInstant"); }
};

class FreeReviveTest : public EntryPointTest {
protected:
    // The state and the log are declared further down but have initialisers, and these run before
    // the constructor body, so both exist when they are handed over here.
    FreeReviveTest() {
        timeline = engine::TimelineAsset::LoadFromText(R"({ "duration": 5, "tracks": [] })", "timelines/t.json");
        GameOverScenario::Collaborators c;
        c.state = state;
        // The same Log object serves as dimmer, adverts, listener and choice maker.
        c.dimmer = log;
        c.adsSupplier = log;
        c.listener = log;
        c.choiceMaker = log;
        c.callback = [this](game::app::Result res) { log->r.Add(res.IsCompleted() ? "callback won" : "callback lost"); };
        // Makes the game over take the free way, in which the player is not asked about a revive.
        c.rewardless = [] { return true; };
        entry->AddScenario<GameOverMarker>(std::make_shared<GameOverScenario>(c));
        // The game over scenario is handed no director. The rewind reaches it as a Jump sent
        // through the same entry point, so this scenario has to be registered as well.
        entry->AddScenario<Jump>(std::make_shared<JumpScenario>(static_cast<engine::PlayableDirector*>(routines)));
        // Shows the step back in the log: a revive at choice 2 is reported as "reviveUsed 1".
        state->CurrentChoice = 2;
    }
    std::shared_ptr<State> state = std::make_shared<State>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<engine::TimelineAsset> timeline;
};

TEST_F(FreeReviveTest, WithACheckpointTheCurtainHidesARewindToIt) {
    state->TrackCheckpoint(timeline, 2.5f);
    // Runs the whole revive inside this call, since the log calls its callbacks at once. The
    // curtain comes down before anything else, so the rewind happens behind it, and it lifts only
    // once the revive is reported.
    entry->ChainImmediate(GameOverMarker{});
    EXPECT_EQ(log->r.lines, (std::vector<std::string>{"curtain down", "hideInstant", "interstitial ad_interstitial_gameOver",
                                                      "reviveUsed 1", "curtain up after 0.2"}));
    EXPECT_EQ(state->AttemptIndex, 1);
    auto* director = static_cast<engine::PlayableDirector*>(routines);
    EXPECT_EQ(director->Asset(), timeline);
    // 2.5 is exact in float and in double, so the checkpoint's float time can be compared
    // strictly.
    EXPECT_DOUBLE_EQ(director->Time(), 2.5);
}

TEST_F(FreeReviveTest, WithoutACheckpointTheLevelIsLostWithNoCurtain) {
    // With no checkpoint tracked there is nowhere to go back to. The advert still plays, then the
    // level is lost and the attempt index stays at 0.
    entry->ChainImmediate(GameOverMarker{});
    EXPECT_EQ(log->r.lines, (std::vector<std::string>{"interstitial ad_interstitial_gameOver", "callback lost", "finished lost"}));
    EXPECT_EQ(state->AttemptIndex, 0);
}

TEST(ProgressRestoreTest, ALaterPassPutsBackTheCounterOfTheFirst) {
    auto state = std::make_shared<State>();
    auto log = std::make_shared<Log>();
    ProgressRestore restore(state, log);
    // Both are built alike, yet a save made for one does not count for the other.
    SnapshotMarker marker, other;
    state->CurrentChoice = 2;
    restore.Save(marker);
    state->CurrentChoice = 4;
    // The first save for a marker holds: the counter is 4 now, but Load below brings back the 2
    // and reports it as "choiceReset 2". Without this rule, a pass after a revive could overwrite
    // the right value with a later one.
    restore.Save(marker);  // never replaced
    ASSERT_TRUE(restore.HasSave(marker));
    EXPECT_FALSE(restore.HasSave(other));
    restore.Load(marker);
    restore.Load(other);  // nothing saved: nothing happens
    EXPECT_EQ(state->CurrentChoice, 2);
    EXPECT_EQ(log->r.lines, (std::vector<std::string>{"choiceReset 2"}));
}

TEST(CheckpointTest, TheLastCheckpointPassedCountsAndIsSnapshot) {
    auto a = engine::TimelineAsset::LoadFromText(
        R"({ "tracks": [ { "name": "S", "kind": "Marker", "markers": [ { "type": "Checkpoint", "time": 1.5 } ] } ] })", "a.json");
    auto b = engine::TimelineAsset::LoadFromText(
        R"({ "tracks": [ { "name": "S", "kind": "Marker", "markers": [ { "type": "Checkpoint", "time": 0.25 } ] } ] })", "b.json");
    auto state = std::make_shared<State>();
    // No restorables are given, so the snapshot covers the state alone.
    auto snapshoter = std::make_shared<Snapshoter>(state, std::vector<IRestorable*>{});
    // The marker side knows its timeline only as a plain pointer; this lookup turns it into the
    // shared pointer that the state keeps.
    CheckpointScenario scenario(state, snapshoter, [&](const engine::TimelineAsset* t) { return t == a.get() ? a : b; });
    engine::World world;
    auto* go = world.CreateGameObject("x");
    EntryPoint entry(*go->AddComponent<engine::PlayableDirector>());
    // The markers are passed by hand, first 1.5 on a, then 0.25 on b. The second has the smaller
    // time and still wins, so what counts is the order of passing and not the position on a
    // timeline.
    scenario.OnNotify(static_cast<const Checkpoint&>(*a->MarkerTrack()->Markers()[0]), entry);
    scenario.OnNotify(static_cast<const Checkpoint&>(*b->MarkerTrack()->Markers()[0]), entry);
    EXPECT_EQ(state->CheckpointTimeline, b);
    EXPECT_FLOAT_EQ(state->CheckpointTime, 0.25f);
    EXPECT_TRUE(snapshoter->HasSnapshot());
}

TEST(SnapshoterTest, RestorePutsBackEveryFieldOfTheSnapshot) {
    auto state = std::make_shared<State>();
    auto timeline = engine::TimelineAsset::LoadFromText(R"({ "tracks": [] })", "t.json");
    // The fields get values unlike those of an empty State, so one that Restore left out would
    // show up in the comparisons below.
    Option picked;
    picked.m_outcome = OutcomeType::Special;
    picked.m_icon = "sprites/ui/ring.png";
    picked.m_revealDelay = 0.75f;
    picked.m_jump.m_bookmark = "river";
    picked.m_jump.m_landing = Jump::LandingType::Bookmark;
    *state = State{3, 1, 2, picked, timeline, 4.5f};
    Snapshoter snapshoter(state, {});
    snapshoter.MakeSnapshot();
    *state = State{};
    // The state was cleared through the pointer, so the snapshoter still shares the same object
    // and writes the saved values back into it.
    snapshoter.Restore();
    EXPECT_EQ(state->CurrentChoice, 3);
    EXPECT_EQ(state->AttemptIndex, 1);
    EXPECT_EQ(state->SelectedOptionIndex, 2);
    ASSERT_TRUE(state->SelectedOption);
    EXPECT_EQ(state->SelectedOption->Type(), OutcomeType::Special);
    EXPECT_EQ(state->SelectedOption->Icon().key, "sprites/ui/ring.png");
    EXPECT_EQ(state->SelectedOption->GetJump().m_bookmark, "river");
    EXPECT_EQ(state->CheckpointTimeline, timeline);
    EXPECT_FLOAT_EQ(state->CheckpointTime, 4.5f);
}

struct Bubble : ISpeechBubble {
    std::vector<std::string> shown;
    // Turns a call into one line of text. A null thinker becomes "no thinker", and a duration of
    // 1.5, printed as "1.500000", is cut to "1.5".
    void ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                    const std::string& bone) override {
        shown.push_back(std::string(thinker ? "thinker" : "no thinker") + " " + message.key + " " + std::to_string(duration).substr(0, 3) +
                        " " + bone);
    }
};

TEST_F(EntryPointTest, ABubbleOnAnUnboundTrackShowsWithoutAThinker) {
    Bubble bubble;
    entry->AddScenario<BubbleMarker>(std::make_shared<BubbleScenario>(&bubble));
    BubbleMarker marker;
    marker.m_message = "sprites/star.png";
    marker.m_duration = 1.5f;
    // The marker is notified directly and belongs to no track, so there is no skeleton to find and
    // the bubble must still be shown. The test sets no bone, so the name expected below is a
    // default.
    entry->OnNotify(marker);
    EXPECT_EQ(bubble.shown, (std::vector<std::string>{"no thinker sprites/star.png 1.5 bone_Head_Main"}));
}

TEST_F(EntryPointTest, AVibrationOfAnUnknownStrengthIsAnError) {
    entry->AddScenario<VibroMarker>(std::make_shared<VibrationScenario>(nullptr));
    VibroMarker marker;
    // The cast makes a value that the scenario has no case for. The scenario was built with a null
    // pointer, so the exception must come before anything is asked of it.
    marker.m_type = static_cast<VibroMarker::VibrationType>(7);
    EXPECT_THROW(entry->OnNotify(marker), engine::ArgumentOutOfRangeException);
}

TEST(AnimationRestoreTest, TheFirstPassIsWhereEveryLaterPassPutsTheSkeletonBack) {
    engine::World world;
    auto* go = world.CreateGameObject("tovik");
    auto* skeleton = go->AddComponent<engine::skeleton::SkeletonAnimation>();
    AnimationRestore restore;
    SnapshotMarker marker;
    go->GetTransform()->SetPosition({1, 2, 0});
    // The first call for a marker saves the position, here (1, 2). Later calls with the same
    // marker move the skeleton back to it.
    restore.SnapshotReached(marker, *skeleton);
    // Two rounds, because one would not show that the save lasts: after the return from (4, 2),
    // the return from (-3, 0) must still lead to (1, 2).
    for (engine::Vector3 walkedTo : {engine::Vector3{4, 2, 0}, engine::Vector3{-3, 0, 0}}) {
        go->GetTransform()->SetPosition(walkedTo);
        restore.SnapshotReached(marker, *skeleton);
        EXPECT_FLOAT_EQ(go->GetTransform()->Position().x, 1.0f);
        EXPECT_FLOAT_EQ(go->GetTransform()->Position().y, 2.0f);
    }
}

}  // namespace
