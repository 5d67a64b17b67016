/*
 * Plays the small rig's animations on tracks and checks the resulting bone and slot values, the
 * entry timing and the order of notifications. Each test sets or queues entries, then moves on
 * with Step, which advances the state and writes its pose into the skeleton. Expected numbers
 * follow from the rig's linear keys: move takes x from 0 to 4 and turn takes the angle from 0 to
 * 90, both in one second. Tests about notifications call Record first and compare the collected
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RigFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

constexpr float Eps = 1e-4f;

class AnimationStateTest : public ::testing::Test {
protected:
    // Must stay declared before the skeleton and the state, because members are initialised in
    // declaration order and both are built from it.
    std::shared_ptr<SkeletonData> data = skeleton_test::Rig();
    Skeleton skeleton{data};
    AnimationState state{std::make_shared<AnimationStateData>(data)};
    std::vector<std::string> log;

    Bone& Body() { return *skeleton.FindBone("body"); }
    // Update moves the track times and Apply then poses the skeleton from them. In the opposite
    // order every pose would lag one step behind.
    void Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
    }
    // Writes one log line per notification. Tests call it before their first SetAnimation, since
    // the log is expected to begin with that entry's start.
    void Record() {
        state.Start.Subscribe([this](TrackEntry& e) { log.push_back("start " + e.AnimationName()); });
        state.End.Subscribe([this](TrackEntry& e) { log.push_back("end " + e.AnimationName()); });
        state.Complete.Subscribe([this](TrackEntry& e) { log.push_back("complete " + e.AnimationName()); });
        state.EventFired.Subscribe([this](TrackEntry&, const SkeletonEvent& ev) {
            log.push_back("event " + ev.name + " " + std::to_string(ev.intValue));
        });
    }
};

TEST_F(AnimationStateTest, MixingCrossFadesBothPosesByTheMixWeight) {
    state.SetAnimation(0, "move", false);
    Step(1.0f);
    EXPECT_NEAR(Body().x, 4, Eps);
    auto turn = state.SetAnimation(0, "turn", false);
    // The mix is set before the next step, so the whole fade runs over 0.5 s.
    turn->SetMixDuration(0.5f);
    Step(0.25f);
    // Half way: move (held at its end) weighs 0.5, turn at 0.25 s (22.5 degrees) weighs 0.5.
    EXPECT_NEAR(Body().x, 2, Eps);
    EXPECT_NEAR(Body().rotation, 11.25f, Eps);
    Step(0.25f);
    EXPECT_NEAR(Body().x, 0, Eps);  // fully faded: back to setup where only the old one keyed
    EXPECT_NEAR(Body().rotation, 45, Eps);
    // Once the fade is over, the new entry no longer refers to the old one.
    EXPECT_EQ(turn->MixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, DefaultAndPairMixDurations) {
    state.Data().defaultMix = 0.3f;
    state.Data().SetMix("move", "turn", 0.7f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "move", false)->MixDuration(), 0);  // nothing to fade from
    Step(0.1f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "turn", false)->MixDuration(), 0.7f);
    Step(0.1f);
    // Only the pair from move to turn has its own duration, so turn to hop falls back to the
    // default of 0.3.
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "hop", false)->MixDuration(), 0.3f);
}

TEST_F(AnimationStateTest, QueuedEntriesStartWhenThePreviousEnds) {
    Record();
    state.SetAnimation(0, "move", false);
    auto next = state.AddAnimation(0, "turn", false, 0);
    // A delay of 0 asks for the end of the previous entry, and move lasts one second, so the
    // stored delay becomes 1.
    EXPECT_FLOAT_EQ(next->Delay(), 1);
    Step(0.75f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "move");
    Step(0.5f);
    ASSERT_EQ(state.GetCurrent(0), next.get());
    // The steps add up to 1.25 s. The 0.25 s beyond the delay carries over into turn, giving 0.25
    // * 90 = 22.5 degrees.
    EXPECT_NEAR(next->TrackTime(), 0.25f, Eps);
    EXPECT_NEAR(Body().rotation, 22.5f, Eps);
    // The old entry ends only after the new one has started.
    EXPECT_EQ(log, (std::vector<std::string>{"start move", "complete move", "start turn", "end move"}));

    // Queued after a looping entry: it starts when the current loop ends.
    state.SetAnimation(1, "walk", true);
    Step(1.5f);
    auto after = state.AddAnimation(1, "hop", false, 0);
    // At 1.5 s the one-second walk is in its second pass, which ends at 2.
    EXPECT_FLOAT_EQ(after->Delay(), 2);
}

TEST_F(AnimationStateTest, EmptyAnimationFadesToSetupAndFreesTheTrack) {
    Record();
    state.SetAnimation(0, "move", false);
    Step(1.0f);
    state.SetEmptyAnimation(0, 0.5f);
    Step(0.25f);
    // Halfway through the fade, the held x of 4 counts for half.
    EXPECT_NEAR(Body().x, 2, Eps);
    Step(0.25f);
    EXPECT_NEAR(Body().x, 0, Eps);
    Step(0.1f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(log.back(), "end <empty>");
}

TEST_F(AnimationStateTest, EmptyOnAnUpperTrackFadesBackToTheTrackBelow) {
    state.SetAnimation(0, "move", false);
    state.SetAnimation(1, "turn", false);
    Step(1.0f);
    EXPECT_NEAR(Body().rotation, 90, Eps);
    EXPECT_NEAR(Body().x, 4, Eps);
    // Turn lives on track 1 and fades out over one second, so half of its 90 degrees remains at
    // 0.5 s. The x value comes from move on track 0 and is untouched throughout.
    state.SetEmptyAnimation(1, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(Body().rotation, 45, Eps);
    Step(0.5f);
    EXPECT_NEAR(Body().rotation, 0, Eps);  // nothing below keys rotation: back to setup
    EXPECT_NEAR(Body().x, 4, Eps);
}

TEST_F(AnimationStateTest, LoopsCompleteEveryPassAndFireEvents) {
    Record();
    auto walk = state.SetAnimation(0, "walk", true);
    int entryCompletes = 0;
    walk->Complete.Subscribe([&](TrackEntry&) { ++entryCompletes; });
    Step(0.3f);
    Step(1.0f);  // 1.3 s: passes the end once and the event twice
    EXPECT_EQ(log, (std::vector<std::string>{"start walk", "event step 7", "complete walk", "event step 7"}));
    EXPECT_EQ(entryCompletes, 1);
    // Animation time wraps within the loop: 1.3 s on the track is 0.3 s into the pass. The arm is
    // then at 0.3 / 0.5 * 30 = 18 degrees.
    EXPECT_NEAR(walk->AnimationTime(), 0.3f, Eps);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 18, 1e-3f);

    log.clear();
    state.SetAnimation(0, "walk", false);
    Step(0.6f);
    Step(0.6f);
    Step(0.6f);
    // The three steps reach 1.8 s, well past the end, yet an entry that does not loop completes
    // once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete walk"), 1);
    EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, TimeScalesOfEntryAndState) {
    auto move = state.SetAnimation(0, "move", false);
    move->SetTimeScale(2);
    Step(0.25f);
    EXPECT_NEAR(move->TrackTime(), 0.5f, Eps);
    EXPECT_NEAR(Body().x, 2, Eps);
    move->SetTimeScale(0);  // frozen: holds its pose
    Step(1.0f);
    EXPECT_NEAR(Body().x, 2, Eps);
    move->SetTimeScale(1);
    state.timeScale = 0.5f;
    // Both scales multiply: 0.5 s * 0.5 * 1 adds 0.25 to the earlier 0.5.
    Step(0.5f);
    EXPECT_NEAR(move->TrackTime(), 0.75f, Eps);
}

TEST_F(AnimationStateTest, HandlersMaySetAnimationsAndUnknownNamesAreErrors) {
    state.Complete.Subscribe([this](TrackEntry& e) {
        // Replaces the current entry from inside its own notification. The name check keeps turn
        // from restarting itself when it completes in its turn.
        if (e.AnimationName() == "move") state.SetAnimation(0, "turn", false);
    });
    state.SetAnimation(0, "move", false);
    Step(1.2f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "turn");
    EXPECT_THROW(state.SetAnimation(0, "fly", false), ContentException);
    EXPECT_THROW(state.SetAnimation(99, "move", false), ArgumentOutOfRangeException);
}

TEST_F(AnimationStateTest, AttachmentSwitchesAndColorsFromTheEntryFadingIn) {
    state.SetAnimation(0, "fade", false);
    Step(0.6f);
    EXPECT_EQ(skeleton.FindSlot("arm")->Attachment(), nullptr);
    // Green fades from 1 to 0 over a second, leaving 0.4 at 0.6 s. The slot's setup colour has no
    // green, so the value must come from the animation. The attachment was keyed to null at 0.5 s.
    EXPECT_NEAR(skeleton.FindSlot("arm")->color.g, 0.4f, Eps);
}

}  // namespace
