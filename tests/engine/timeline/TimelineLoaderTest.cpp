/*
 * Feeds timeline JSON to TimelineAsset and checks both outcomes. Broken input must end in a
 * ContentException whose text carries the file name and tells what is wrong, with the path of the
 * offending element where there is one. Good input must yield tracks, clips and a duration that
 * can be read back. The damaged cases share one helper that turns a load into its error text and
 * another that wraps a single bad track in an otherwise good document.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/timeline/TimelineAsset.h"

using namespace engine;

namespace {

// Turns a load into comparable text. A successful load gives "(loaded)", which contains neither
// the path nor a wanted message, so a case that wrongly loads fails both checks. Exceptions of an
// unrelated type are not caught here and fail the calling test.
std::string ErrorOf(const std::string& json) {
    try {
        TimelineAsset::LoadFromText(json, "timelines/bad.json");
    } catch (const ContentException& e) {
        return e.what();
    }
    return "(loaded)";
}

// Puts the body after a valid track named "Ok", so the body is tracks[1] in the expected paths.
// That shows the index is really counted, and gives the duplicate-name case a name to collide
// with.
std::string Track(const std::string& body) { return R"({ "tracks": [ { "name": "Ok", "kind": "Activation" }, )" + body + " ] }"; }

TEST(TimelineLoader, DamagedFilesFailNamingTheFileAndTheElement) {
    // The messages are fragments, matched anywhere in the error. The negative easeIn case has a
    // good clip first, so its path must say clips[1]. In the easeOut case 0.6 + 0.6 = 1.2 breaks a
    // duration of 1, though either ease alone would fit.
    struct Case { std::string json, message; } cases[] = {
        {"{ \"tracks\": [", "timelines/bad.json: not valid JSON"},
        {"[1]", "timelines/bad.json: expected an object"},
        {R"({ "trax": [] })", "timelines/bad.json, field trax: unknown key"},
        {Track(R"({ "name": "A", "kind": "Bogus" })"), "field tracks[1].kind: \"Bogus\" is not one of"},
        {Track(R"({ "kind": "Marker" })"), "field tracks[1].name: is required"},
        {Track(R"({ "name": "Ok", "kind": "Marker" })"), "field tracks[1].name: another track is already named \"Ok\""},
        {Track(R"({ "name": "A", "kind": "Activation", "clips": [ { "start": 0, "duration": 1 }, { "start": 0, "duration": 1, "easeIn": -1 } ] })"),
         "field tracks[1].clips[1].easeIn: must be at least 0, got -1"},
        {Track(R"({ "name": "A", "kind": "Activation", "clips": [ { "start": 0, "duration": 0 } ] })"), "field tracks[1].clips[0].duration: must be above 0"},
        {Track(R"({ "name": "A", "kind": "Activation", "clips": [ { "start": 0, "duration": 1, "easeIn": 0.6, "easeOut": 0.6 } ] })"),
         "field tracks[1].clips[0].easeOut: easeIn + easeOut (1.2) exceed the duration (1)"},
        {Track(R"({ "name": "A", "kind": "Activation", "clips": [ { "start": "soon", "duration": 1 } ] })"),
         "field tracks[1].clips[0].start: expected a number, got \"soon\""},
        {Track(R"({ "name": "A", "kind": "Animation", "clips": [ { "start": 0, "duration": 1 } ] })"), "field tracks[1].clips[0].animation: is required"},
        {Track(R"({ "name": "A", "kind": "Marker", "clips": [ { "start": 0, "duration": 1 } ] })"), "field tracks[1].clips[0]: Marker tracks hold markers, not clips"},
        {Track(R"({ "name": "A", "kind": "Marker", "markers": [ { "type": "Nope", "time": 1 } ] })"),
         "field tracks[1].markers[0].type: \"Nope\" is not a registered Marker type"},
        {Track(R"({ "name": "A", "kind": "Marker", "markers": [ { "type": "SignalEmitter", "time": 1, "fields": { "m_sign": "x" } } ] })"),
         "field tracks[1].markers[0].fields.m_sign: unknown field of SignalEmitter"},
        {Track(R"({ "name": "A", "kind": "Marker", "markers": [ { "type": "SignalEmitter", "time": 1, "fields": { "m_signal": 3 } } ] })"),
         "field tracks[1].markers[0].fields.m_signal: expected a string"},
        {Track(R"({ "name": "A", "kind": "Marker", "markers": [ { "type": "SignalEmitter" } ] })"), "field tracks[1].markers[0].time: is required"},
        {Track(R"({ "name": "A", "kind": "Custom", "clips": [ { "start": 0, "duration": 1, "type": "SignalEmitter" } ] })"),
         "field tracks[1].clips[0].type: \"SignalEmitter\" is not a registered CustomClip type"},
        {Track(R"({ "name": "A", "kind": "Animation", "component": "PlayableDirector", "field": "m_nope", "clips": [] })"),
         "field tracks[1].field: \"m_nope\" is not a field of PlayableDirector"},
        {Track(R"({ "name": "A", "kind": "Marker", "postPlayback": "Active" })"), "field tracks[1].postPlayback: \"Active\" is not one of LeaveAsIs, Revert"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper than 64 levels"},
    };
    for (auto& c : cases) {
        std::string error = ErrorOf(c.json);
        // The file name is checked apart from the message because many of the fragments begin at
        // the field path.
        EXPECT_NE(error.find("timelines/bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
    }
}

TEST(TimelineLoader, AMissingFileNamesIt) {
    try {
        TimelineAsset::Load("/nonexistent/timelines/gone.json");
        // Reached only if Load returns without throwing; FAIL records the failure and leaves the
        // test.
        FAIL() << "loaded";
    } catch (const ContentException& e) {
        EXPECT_NE(std::string(e.what()).find("gone.json: cannot open"), std::string::npos) << e.what();
    }
}

TEST(TimelineLoader, ReadsTracksClipsAndDuration) {
    // The explicit duration of 9 outranks the clips, whose latest end is 0 + 5 = 5. The key _note
    // is accepted, unlike trax above, and the end of Walk is derived as 1 + 2 = 3.
    auto t = TimelineAsset::LoadFromText(R"({ "duration": 9, "_note": "comments pass", "tracks": [
        { "name": "Hero", "kind": "Animation", "clips": [ { "start": 1, "duration": 2, "animation": "walk", "loop": true, "easeIn": 0.5, "name": "Walk" } ] },
        { "name": "Music", "kind": "Audio", "muted": true, "clips": [ { "start": 0, "duration": 5, "audio": "sounds/theme.ogg", "volume": 0.5 } ] },
        { "name": "Story", "kind": "Marker" } ] })", "t.json");
    EXPECT_EQ(t->Duration(), 9.0);
    // Fatal on a mismatch, since the lookups below dereference the tracks they find.
    ASSERT_EQ(t->GetOutputTracks().size(), 3u);
    const TimelineClip& walk = t->FindTrack("Hero")->Clips()[0];
    EXPECT_EQ(walk.animation, "walk");
    EXPECT_TRUE(walk.loop);
    EXPECT_EQ(walk.displayName, "Walk");
    EXPECT_EQ(walk.End(), 3.0);
    EXPECT_TRUE(t->FindTrack("Music")->Muted());
    EXPECT_EQ(t->FindTrack("Music")->Clips()[0].audio.key, "sounds/theme.ogg");
    EXPECT_EQ(t->MarkerTrack(), t->FindTrack("Story"));
}

}  // namespace
