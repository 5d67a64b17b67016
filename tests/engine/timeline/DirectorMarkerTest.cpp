/*
 * Checks when a PlayableDirector delivers timeline markers, in which order and to whom. The
 * fixture loads a timeline, Frames or Advance moves the playhead, and listeners write down what
 * they hear as "tag@time", so one list shows order, repeats and omissions together. Frames(n)
 * moves time by n steps of 0.1 s, while Advance takes a single step of the given length. Some
 * tests set a react callback, which pauses, jumps or throws in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "engine/timeline/TimelineTestSupport.h"

using namespace engine;
using namespace timeline_test;

// The registered name is what "type" in the timeline JSON refers to, and the reflected m_tag is
// what "fields" fills in.
ENGINE_REGISTER_STRUCT(timeline_test::TagMarker, "TestTagMarker")
void timeline_test::TagMarker::Reflect(TypeBuilder<TagMarker>& t) { t.Base<Marker>().Field("m_tag", &TagMarker::m_tag); }

namespace {

using Lines = std::vector<std::string>;

// Markers at the start, the middle and exactly at the end of a 1 s timeline.
const char* kThreeMarkers = R"({ "duration": 1.0, "tracks": [ { "name": "Story", "kind": "Marker", "markers": [
    { "type": "TestTagMarker", "time": 0.5, "fields": { "m_tag": "b" } },
    { "type": "TestTagMarker", "time": 0,   "fields": { "m_tag": "a" } },
    { "type": "TestTagMarker", "time": 1.0, "fields": { "m_tag": "c" } } ] } ] })";

// The subscriptions belong to the director, not the timeline, so the counters keep counting when a
// test loads another timeline.
struct DirectorMarkers : ::testing::Test, DirectorFixture {
    int started = 0, stopped = 0;
    void SetUp() override {
        Load(kThreeMarkers);
        director->Played.Subscribe([this] { ++started; });
        director->Stopped.Subscribe([this] { ++stopped; });
    }
};

// Play only starts the director, so the marker at 0 waits for the first frame. The markers are
// listed out of order in the JSON and must still arrive by time. Twenty more frames run well past
// the end without repeating any.
TEST_F(DirectorMarkers, OnePassDeliversEachMarkerOnceInTimeOrderThenStopsAtTheEnd) {
    director->Play();
    EXPECT_TRUE(listener->heard.empty()) << "Play itself delivers nothing";
    Frames(1);
    EXPECT_EQ(listener->heard, (Lines{"a@0"}));
    Frames(20);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "c@1"}));
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(director->Time(), 0.0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

// At 2.6 s the director has finished two passes and is 0.6 into the third. At each wrap the end
// marker comes before the start marker of the next pass.
TEST_F(DirectorMarkers, LoopDeliversEveryPassAndTheEndBeforeTheStart) {
    director->m_wrapMode = DirectorWrapMode::Loop;
    director->Play();
    Frames(26);  // 2.6 s
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "c@1", "a@0", "b@0.5", "c@1", "a@0", "b@0.5"}));
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_NEAR(director->Time(), 0.6, 1e-6);
}

// A step of 2.25 s crosses the end twice and stops 0.25 into the third pass, so just "a" is heard
// again after the second "c".
TEST_F(DirectorMarkers, OneHugeFrameInLoopStillDeliversEveryPassInOrder) {
    director->m_wrapMode = DirectorWrapMode::Loop;
    director->Play();
    director->Advance(2.25);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "c@1", "a@0", "b@0.5", "c@1", "a@0"}));
    EXPECT_NEAR(director->Time(), 0.25, 1e-9);
}

TEST_F(DirectorMarkers, HoldStaysAtTheEndPlayingAndDeliversNothingMore) {
    director->m_wrapMode = DirectorWrapMode::Hold;
    director->Play();
    Frames(30);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "c@1"}));
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(director->Time(), 1.0);
    EXPECT_EQ(stopped, 0);
}

// After a jump, the next advance includes the landing time itself. Landing on 0.5 therefore
// delivers "b", while landing on 0.8 leaves it out. The final 11 frames cover a whole pass from 0.
TEST_F(DirectorMarkers, JumpsDeliverNothingOnTheWayAndTheLandingOnTheNextAdvance) {
    director->Play();
    Frames(2);  // 0.2: a
    director->SetTime(0.8);  // forward over b
    EXPECT_EQ(listener->heard, (Lines{"a@0"}));
    Frames(1);
    EXPECT_EQ(listener->heard, (Lines{"a@0"})) << "b was jumped over";
    director->SetTime(0.5);  // back, exactly onto b
    EXPECT_EQ(listener->heard, (Lines{"a@0"})) << "a jump delivers nothing by itself";
    Frames(1);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5"}));
    director->SetTime(0.0);  // back to the start: a new pass
    Frames(11);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "a@0", "b@0.5", "c@1"}));
}

TEST_F(DirectorMarkers, PauseTimeScaleZeroAndStopDeliverNothing) {
    director->Play();
    Frames(3);
    director->Pause();
    Frames(10);
    EXPECT_EQ(listener->heard, (Lines{"a@0"}));
    EXPECT_NEAR(director->Time(), 0.3, 1e-9);
    director->Resume();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(director->Time(), 0.3, 1e-9) << "scaled time frozen";
    Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5"}));
    // Unlike Pause, Stop moves the playhead back to 0, which is why the next Play delivers "a"
    // again.
    director->Stop();
    Frames(10);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5"}));
    EXPECT_EQ(director->Time(), 0.0);
    EXPECT_EQ(stopped, 1);
    director->Play();
    Frames(1);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "a@0"})) << "a play after a stop starts a new pass";
}

TEST_F(DirectorMarkers, UnscaledDirectorsRunWhileTimeScaleIsZero) {
    director->m_unscaledTime = true;
    Time::SetTimeScale(0.0f);
    director->Play();
    Frames(6);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5"}));
    // The time scale is static rather than part of the director, so the test puts it back before
    // it ends.
    Time::SetTimeScale(1.0f);
}

// Pausing inside a delivery pulls the playhead back from 0.5 to the marker's 0.45. The director
// must also remember which markers at 0.45 were already delivered, so that after Resume "same" is
// heard but "choice" is not repeated.
TEST_F(DirectorMarkers, AReceiverThatPausesStopsThePlayheadAtItsMarkerAndTheRestWaits) {
    Load(R"({ "duration": 2, "tracks": [ { "name": "Story", "kind": "Marker", "markers": [
        { "type": "TestTagMarker", "time": 0.45, "fields": { "m_tag": "choice" } },
        { "type": "TestTagMarker", "time": 0.45, "fields": { "m_tag": "same" } },
        { "type": "TestTagMarker", "time": 0.48, "fields": { "m_tag": "later" } } ] } ] })");
    listener->react = [](PlayableDirector& d, Marker& m) {
        if (static_cast<TagMarker&>(m).m_tag == "choice") d.Pause();
    };
    director->Play();
    Frames(5);  // the frame to 0.5 passes all three
    EXPECT_EQ(listener->heard, (Lines{"choice@0.45"}));
    EXPECT_DOUBLE_EQ(director->Time(), 0.45);
    director->Resume();
    Frames(1);
    EXPECT_EQ(listener->heard, (Lines{"choice@0.45", "same@0.45", "later@0.48"}));
}

TEST_F(DirectorMarkers, AReceiverThatJumpsBackDropsTheRestOfTheFrameAndReplays) {
    int jumps = 0;
    listener->react = [&](PlayableDirector& d, Marker& m) {
        // The counter lets just the first "b" jump back; without it each pass would return to 0 at
        // "b" and never reach "c".
        if (static_cast<TagMarker&>(m).m_tag == "b" && jumps++ == 0) d.SetTime(0.0);
    };
    director->Play();
    director->Advance(1.0);  // a, b (jumps back), c dropped
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5"}));
    director->Advance(1.0);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5", "a@0", "b@0.5", "c@1"}));
}

// With a binding set for the track, its object hears the markers in place of the listener that
// hears them in the unbound tests.
TEST_F(DirectorMarkers, MarkersGoToTheReceiversOfTheTrackBinding) {
    GameObject* other = world.CreateGameObject("other");
    auto* theirs = other->AddComponent<Listener>();
    director->SetGenericBinding("Story", other);
    director->Play();
    Frames(1);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(theirs->heard, (Lines{"a@0"}));
    other->SetActive(false);
    Frames(5);
    EXPECT_EQ(theirs->heard, (Lines{"a@0"})) << "an inactive object hears nothing";
}

TEST_F(DirectorMarkers, SwitchingTimelinesStopsAndKeepsBindingsByTrackName) {
    GameObject* other = world.CreateGameObject("other");
    director->SetGenericBinding("Story", other);
    director->Play();
    Frames(6);
    Load(R"({ "tracks": [ { "name": "Story", "kind": "Marker", "markers": [ { "type": "TestTagMarker", "time": 2 } ] } ] })");
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(director->Duration(), 2.0) << "the duration of a timeline without one is its last marker or clip";
    EXPECT_EQ(director->GetGenericBinding("Story"), other);
    auto tracks = director->GetOutputTracks();
    // Ends the test on a wrong count, since the lines below index the first track.
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0]->MarkerCount(), 1);
    EXPECT_EQ(tracks[0]->Markers()[0]->Timeline(), director->Asset().get());
}

// Both listeners must still hear "b" half a second after the first exception, so a throw neither
// skips the other receiver nor ends playback.
TEST_F(DirectorMarkers, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
    auto* second = host->AddComponent<Listener>();
    listener->react = [](PlayableDirector&, Marker&) { throw std::runtime_error("boom"); };
    director->Play();
    Frames(6);
    EXPECT_EQ(listener->heard, (Lines{"a@0", "b@0.5"}));
    EXPECT_EQ(second->heard, (Lines{"a@0", "b@0.5"}));
}

}  // namespace
