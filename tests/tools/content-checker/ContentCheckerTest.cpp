/*
 * Runs the content checker over small content trees written to a temporary folder and matches the
 * errors it collects. A test writes its files, adds an animation-name reader if it needs one, and
 * then calls Run, which registers both checks and captures the printed report. Files and readers
 * must be in place before Run, as the checks see only what exists by then.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content-checker/ContentChecker.h"
#include "content-checker/TimelineCheck.h"
#include "support/TempFolder.h"

using namespace contentchecker;

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create missing folders. The temporary stream below closes at the end of
    // its statement, so the text is on disk before the checker reads it.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct CheckerFixture : ::testing::Test {
    // Declared before the checker, which is constructed from its path.
    testing_support::TempFolder folder{"content-checker"};
    ContentChecker checker{folder.Path()};
    std::string output;
    bool Run() {
        checker.AddCheck("timelines", CheckTimelines);
        checker.AddCheck("scene directors", CheckSceneDirectors);
        std::ostringstream out;
        bool ok = checker.Run(out);
        output = out.str();
        return ok;
    }
    // Matches any part of an error, so an expectation can leave out the rest of the message.
    bool Reports(const std::string& text) const {
        for (auto& e : checker.Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

// The last clip ends at 2 + 2 = 4, exactly the duration, which is still accepted. Its "dance" clip
// matters only once a scene binds Hero to a component lacking that animation.
const char* kGood = R"({ "duration": 4, "tracks": [
    { "name": "Story", "kind": "Marker", "markers": [ { "type": "ChoiceMarker", "time": 1 } ] },
    { "name": "Hero", "kind": "Animation", "clips": [ { "start": 0, "duration": 2, "animation": "idle" }, { "start": 2, "duration": 2, "animation": "dance" } ] } ] })";

TEST_F(CheckerFixture, FindsDamagedTimelinesNamingFileAndElement) {
    Write(folder.Path() / "timelines/good.json", kGood);
    Write(folder.Path() / "timelines/bad_marker.json",
          R"({ "tracks": [ { "name": "S", "kind": "Marker", "markers": [ { "type": "ChoiceMarker", "time": 1, "fields": { "m_options": [ { "m_outcome": "Great" } ] } } ] } ] })");
    // The clip ends at 0.5 + 1 = 1.5, past the duration of 1.
    Write(folder.Path() / "timelines/late_clip.json", R"({ "duration": 1, "tracks": [ { "name": "A", "kind": "Activation", "clips": [ { "start": 0.5, "duration": 1 } ] } ] })");
    Write(folder.Path() / "timelines/broken.json", "{ \"tracks\": ");
    EXPECT_FALSE(Run());
    // One error for each damaged file and none for good.json, hence 4 files and 3 problems in the
    // report.
    EXPECT_EQ(checker.Errors().size(), 3u) << output;
    EXPECT_TRUE(Reports("timelines/bad_marker.json: field tracks[0].markers[0].fields.m_options[0].m_outcome")) << output;
    EXPECT_TRUE(Reports("timelines/late_clip.json: tracks[0].clips[0] ends at 1.5s, after the timeline's duration 1s")) << output;
    EXPECT_TRUE(Reports("timelines/broken.json: not valid JSON")) << output;
    EXPECT_NE(output.find("4 file(s) checked, 3 problem(s)"), std::string::npos) << output;
}

TEST_F(CheckerFixture, ChecksDirectorsTracksAndTheAnimationsOfBoundComponents) {
    Write(folder.Path() / "timelines/good.json", kGood);
    // The director binds one real track and one, Villain, that good.json lacks; the second
    // director names an absent timeline. The hero sits under a parent, so resolving the binding
    // has to reach child objects.
    Write(folder.Path() / "scenes/level.json", R"({ "objects": [
        { "id": "director", "components": [ { "type": "PlayableDirector", "fields": { "m_timeline": "timelines/good.json",
            "m_bindings": [ { "m_track": "Hero", "m_object": "hero" }, { "m_track": "Villain", "m_object": "hero" } ] } } ] },
        { "id": "other", "components": [ { "type": "PlayableDirector", "fields": { "m_timeline": "timelines/missing.json" } } ] },
        { "id": "parent", "children": [ { "id": "hero", "components": [ { "type": "FakeSkeleton", "fields": { "m_names": ["idle"] } } ] } ] } ] })");
    // Tells the checker which animations a FakeSkeleton offers, here just "idle", so clip 1 of
    // Hero fails and clip 0 passes.
    checker.AddAnimationNames("FakeSkeleton", [](const Json& fields, ContentChecker&) -> std::optional<std::vector<std::string>> {
        return fields.at("m_names").get<std::vector<std::string>>();
    });
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Reports("scenes/level.json: object \"director\", PlayableDirector: binds track \"Villain\"")) << output;
    EXPECT_TRUE(Reports("scenes/level.json: object \"other\", PlayableDirector: timeline \"timelines/missing.json\" does not exist")) << output;
    EXPECT_TRUE(Reports("track \"Hero\" clip 1 plays \"dance\", which the FakeSkeleton on \"hero\" does not have")) << output;
    EXPECT_FALSE(Reports("plays \"idle\""));
    EXPECT_EQ(checker.Errors().size(), 3u) << output;
}

}  // namespace
