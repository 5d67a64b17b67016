/*
 * Checks what timeline clips do to the objects bound to their tracks: blending fields, switching
 * objects on and off, posing animation targets, running custom clips and sending signals. Test
 * components and clip types are registered by name so that the JSON timelines can refer to them.
 * Each test loads a timeline, binds an object by track name, then either evaluates single times
 * through At or plays in steps. Puppet and LogClip write their callbacks to a Recorder, so that
 * call order can be compared as text.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/CustomClip.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/ITimelineAnimationTarget.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineTestSupport.h"
#include "support/Recorder.h"

using namespace engine;
using namespace timeline_test;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

namespace timeline_test {

// A component with fields a field track can drive.
class Gauge : public Component {
public:
    // The blending test eases in from this 2 and expects it back after Stop, so changing it
    // changes that test's numbers.
    float m_level = 2.0f;
    Color m_tint{1, 1, 1, 1};
    static void Reflect(TypeBuilder<Gauge>& t) { t.Field("m_level", &Gauge::m_level).Field("m_tint", &Gauge::m_tint); }
};

// Records each call as a line of text, so a test can see that animations are applied between the
// begin and end of a frame.
class Puppet : public Component, public ITimelineAnimationTarget {
public:
    Recorder rec;
    std::vector<std::string> TimelineAnimationNames() const override { return {"idle", "wave"}; }
    void BeginTimelineFrame() override { rec.Add("begin"); }
    void ApplyTimelineAnimation(const std::string& name, double time, float weight, bool loop) override {
        rec.Add(fmt::format("{} t={:g} w={:g}{}", name, time, weight, loop ? " loop" : ""));
    }
    void EndTimelineFrame() override { rec.Add("end"); }
    void ReleaseTimeline() override { rec.Add("release"); }
};

// Clips are created by the loader from JSON, so a test cannot hand them its log; they find it
// here. While it is null nothing is recorded.
Recorder* clipLog = nullptr;

struct LogClip : CustomClip {
    std::string m_label = "clip";
    ExposedReference m_target;
    // Keeps a plain pointer to the clip that created it, so the clip has to outlive the playable.
    struct Playable : ClipPlayable {
        const LogClip* clip;
        explicit Playable(const LogClip* c) : clip(c) {}
        void Add(const std::string& what) {
            if (clipLog) clipLog->Add(clip->m_label + "." + what);
        }
        void OnGraphStart(const ClipFrame&) override { Add("GraphStart"); }
        void OnBehaviourPlay(const ClipFrame&) override { Add("Play"); }
        void ProcessFrame(const ClipFrame& f) override {
            // The target is resolved through the director on each frame, and an unresolved one
            // just leaves the arrow out of the line.
            GameObject* target = clip->m_target.Resolve(*f.director);
            Add(fmt::format("Frame w={:g} n={:g}{}", f.weight, f.normalizedTime, target ? " -> " + target->Name() : ""));
        }
        void OnBehaviourPause(const ClipFrame&) override { Add("Pause"); }
        void OnGraphStop(PlayableDirector&) override { Add("GraphStop"); }
    };
    std::unique_ptr<ClipPlayable> CreatePlayable() const override { return std::make_unique<Playable>(this); }
    static void Reflect(TypeBuilder<LogClip>& t) { t.Base<CustomClip>().Field("m_label", &LogClip::m_label).Field("m_target", &LogClip::m_target); }
};

// Its length comes from FixedDuration, so the JSON gives none. Reflecting LogClip as the base
// keeps the inherited fields loadable.
struct StampClip : LogClip {
    std::optional<double> FixedDuration() const override { return 0.5; }
    static void Reflect(TypeBuilder<StampClip>& t) { t.Base<LogClip>(); }
};

}  // namespace timeline_test

ENGINE_REGISTER_COMPONENT(timeline_test::Gauge, "TestGauge")
ENGINE_REGISTER_STRUCT(timeline_test::LogClip, "TestLogClip")
ENGINE_REGISTER_STRUCT(timeline_test::StampClip, "TestStampClip")

namespace {

TEST(TimelineClipWeights, EaseInAndOutRampLinearly) {
    TimelineClip clip;
    clip.start = 1.0;
    clip.duration = 2.0;
    clip.easeIn = 0.5;
    clip.easeOut = 1.0;
    struct Case { double t; float w; } cases[] = {{1.0, 0.0f}, {1.25, 0.5f}, {1.5, 1.0f}, {2.0, 1.0f}, {2.5, 0.5f}, {2.9, 0.1f}};
    for (auto c : cases) EXPECT_NEAR(clip.WeightAt(c.t), c.w, 1e-6) << "at " << c.t;
    EXPECT_TRUE(clip.Contains(1.0, 10.0));
    EXPECT_FALSE(clip.Contains(3.0, 10.0)) << "clips are half-open";
    EXPECT_TRUE(clip.Contains(3.0, 3.0)) << "except at the timeline's end";
}

struct TracksFixture : ::testing::Test, DirectorFixture {
    Recorder log;
    GameObject* actor = world.CreateGameObject("actor");
    void SetUp() override { clipLog = &log; }
    // The log is destroyed before the DirectorFixture base, so a clip that stops while the base is
    // torn down must not find a pointer to it.
    void TearDown() override { clipLog = nullptr; }
    // Poses the timeline at one time without playing it: SetTime moves the playhead and Evaluate
    // applies the result.
    void At(double t) {
        director->SetTime(t);
        director->Evaluate();
    }
};

TEST_F(TracksFixture, FieldTracksBlendCurvesOverTheFieldsOwnValue) {
    auto* gauge = actor->AddComponent<Gauge>();
    // The second curve's tangents of 10 match its slope of 100 over 10, so it is a straight line
    // and its value is ten times the local time.
    Load(R"({ "tracks": [ { "name": "Level", "kind": "Animation", "component": "TestGauge", "field": "m_level", "postPlayback": "Revert",
      "clips": [
        { "start": 0, "duration": 2, "easeIn": 1, "easeOut": 1, "curves": [ { "m_keys": [ { "time": 0, "value": 10 } ] } ] },
        { "start": 1, "duration": 2, "easeIn": 1, "clipIn": 1,
          "curves": [ { "m_keys": [ { "time": 0, "value": 0, "outTangent": 10 }, { "time": 10, "value": 100, "inTangent": 10 } ] } ] } ] } ] })");
    director->SetGenericBinding("Level", actor);
    struct Case { double t; float level; } cases[] = {
        {0.0, 2.0f},    // eases in from the field's own 2
        {0.5, 6.0f},    // half of 10 over half of 2
        {1.5, 12.5f},   // 0.5 x 10 + 0.5 x 15 (the second clip at local time 0.5 + clip-in 1)
        {2.5, 25.0f},   // the second clip alone
    };
    for (auto c : cases) {
        At(c.t);
        EXPECT_NEAR(gauge->m_level, c.level, 1e-4) << "at " << c.t;
    }
    director->Stop();
    EXPECT_EQ(gauge->m_level, 2.0f) << "Revert puts the field back";
}

// The four curves drive red, green, blue and alpha in that order. A curve with a single key is
// constant.
TEST_F(TracksFixture, FieldTracksDriveColorsChannelByChannel) {
    auto* gauge = actor->AddComponent<Gauge>();
    Load(R"({ "tracks": [ { "name": "Tint", "kind": "Animation", "component": "TestGauge", "field": "m_tint",
      "clips": [ { "start": 0, "duration": 1, "curves": [
        { "m_keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] },
        { "m_keys": [ { "time": 0, "value": 0.5 } ] }, { "m_keys": [ { "time": 0, "value": 0.25 } ] },
        { "m_keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] } ] } ] } ] })");
    director->SetGenericBinding("Tint", actor);
    At(0.5);
    EXPECT_NEAR(gauge->m_tint.r, 0.5f, 1e-5);
    EXPECT_NEAR(gauge->m_tint.g, 0.5f, 1e-5);
    EXPECT_NEAR(gauge->m_tint.b, 0.25f, 1e-5);
    EXPECT_NEAR(gauge->m_tint.a, 0.5f, 1e-5);
}

TEST_F(TracksFixture, ActivationTracksShowTheObjectDuringClipsAndRevert) {
    Load(R"({ "duration": 4, "tracks": [ { "name": "Door", "kind": "Activation", "postPlayback": "Revert",
      "clips": [ { "start": 1, "duration": 1 }, { "start": 3, "duration": 1 } ] } ] })");
    director->SetGenericBinding("Door", actor);
    director->Play();
    // Steps of 0.125 are exact in binary, so samples fall right on clip borders. At 1.0 the first
    // clip has begun and the object shows; at 2.0 the clip is over and it is hidden.
    std::vector<bool> seen;
    for (int i = 0; i < 32; ++i) {
        director->Advance(0.125);
        if (i % 4 == 3) seen.push_back(actor->ActiveSelf());  // 0.5, 1.0, ... 4.0
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false, true, true, true}));
    director->SetAsset(nullptr);
    EXPECT_TRUE(actor->ActiveSelf()) << "reverted to the state before playing";
}

// At 1.5 "wave" is 0.5 into its clip: times speed 2, plus clip-in 0.5, gives 1.5. Its ease-in and
// the ease-out of "idle" are both halfway, hence the equal weights.
TEST_F(TracksFixture, AnimationTracksPoseTheBoundTargetPerClipAndReleaseIt) {
    auto* puppet = actor->AddComponent<Puppet>();
    Load(R"({ "tracks": [ { "name": "Hero", "kind": "Animation", "clips": [
        { "start": 0, "duration": 2, "animation": "idle", "loop": true, "easeOut": 1 },
        { "start": 1, "duration": 2, "animation": "wave", "easeIn": 1, "clipIn": 0.5, "speed": 2 } ] } ] })");
    director->SetGenericBinding("Hero", actor);
    At(1.5);
    EXPECT_EQ(puppet->rec.lines, (Lines{"begin", "idle t=1.5 w=0.5 loop", "wave t=1.5 w=0.5", "end"}));
    director->Stop();
    EXPECT_EQ(puppet->rec.lines.back(), "release");
}

// The clip covers 0.25 to 0.75. At 0.375 it is 0.125 in: half of its 0.25 ease-in and a quarter of
// its length. Pausing the director sends the clip Pause and resuming sends Play again, but
// GraphStart and GraphStop come once each.
TEST_F(TracksFixture, CustomClipsRunTheirLifecycleInOrder) {
    GameObject* door = world.CreateGameObject("door");
    // The clip stores just the name "door"; this entry in the director supplies the object behind
    // it.
    director->SetReferenceValue("door", door);
    Load(R"({ "duration": 2, "tracks": [ { "name": "Cam", "kind": "Custom", "clips": [
        { "start": 0.25, "duration": 0.5, "type": "TestLogClip", "easeIn": 0.25, "fields": { "m_label": "A", "m_target": { "m_name": "door" } } } ] } ] })");
    director->Play();
    for (int i = 0; i < 3; ++i) director->Advance(0.125);  // 0.125 (before), 0.25, 0.375
    director->Pause();
    director->Resume();
    for (int i = 0; i < 4; ++i) director->Advance(0.125);  // 0.5, 0.625, 0.75 (left), 0.875
    director->Stop();
    EXPECT_EQ(log.lines, (Lines{"A.GraphStart", "A.Play", "A.Frame w=0 n=0 -> door", "A.Frame w=0.5 n=0.25 -> door", "A.Pause",
                                "A.Play", "A.Frame w=1 n=0.5 -> door", "A.Frame w=1 n=0.75 -> door", "A.Pause", "A.GraphStop"}));
}

// At 0.25 the clip is halfway through its own 0.5 and has full weight. Giving such a clip an ease
// is an error at load time.
TEST_F(TracksFixture, FixedLengthClipsTakeTheirOwnLengthAndNeverBlend) {
    Load(R"({ "tracks": [ { "name": "Fx", "kind": "Custom", "clips": [ { "start": 0, "type": "TestStampClip" } ] } ] })");
    EXPECT_EQ(director->Duration(), 0.5);
    At(0.25);
    EXPECT_EQ(log.lines.back(), "clip.Frame w=1 n=0.5");
    EXPECT_THROW(Load(R"({ "tracks": [ { "name": "Fx", "kind": "Custom", "clips": [ { "start": 0, "type": "TestStampClip", "easeIn": 0.1 } ] } ] })"),
                 ContentException);
}

TEST_F(TracksFixture, SignalReceiversReactUntilTheReactionIsRemoved) {
    auto* receiver = actor->AddComponent<SignalReceiver>();
    int booms = 0, bells = 0;
    EventToken boom = receiver->AddReaction("Boom", [&] { ++booms; });
    receiver->AddReaction("Bell", [&] { ++bells; });
    Load(R"({ "duration": 1, "tracks": [ { "name": "Signals", "kind": "Signal", "markers": [
        { "type": "SignalEmitter", "time": 0.2, "fields": { "m_signal": "Boom" } },
        { "type": "SignalEmitter", "time": 0.4, "fields": { "m_signal": "Bell" } } ] } ] })");
    director->SetGenericBinding("Signals", actor);
    director->m_wrapMode = DirectorWrapMode::Loop;
    director->Play();
    Frames(5);
    EXPECT_EQ(booms, 1);
    EXPECT_EQ(bells, 1);
    receiver->RemoveReaction("Boom", boom);
    receiver->RemoveReaction("Bell");
    // The loop passes 0.2 and 0.4 again in these ten frames, so counts that stay at 1 show that
    // both ways of removing work: by token, and by signal name alone.
    Frames(10);
    EXPECT_EQ(booms, 1);
    EXPECT_EQ(bells, 1);
    EXPECT_FALSE(receiver->HasReaction("Bell"));
}

}  // namespace
