/*
 * Runs the skeleton, scene and director checks against small content folders written on the fly,
 * and the skeleton check alone against the game's real content. The fixture owns a temporary
 * folder and a checker rooted there. A test first writes its JSON, then calls Run, and only then
 * searches the collected errors with Reports. The inputs are damaged in several independent ways,
 * so one run has to go on past the first error, and the expected texts pin the wording of the
 * messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content-checker/ContentChecker.h"
#include "content-checker/SkeletonCheck.h"
#include "content-checker/TimelineCheck.h"
#include "support/TempFolder.h"

using namespace contentchecker;

namespace {

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before a check can read it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The tests below rely on what is absent here: there is "Open" without "Close", no skins, no bone
// "hat", and no "walk" or "fly".
const char* kRig = R"({ "bones": [ { "name": "root" }, { "name": "head", "parent": "root" } ],
  "animations": { "idle": {}, "Open": {}, "Idle": {} } })";

struct SkeletonCheckTest : ::testing::Test {
    // Stays ahead of the checker: members are built in this order, and the checker is constructed
    // from the folder's path.
    testing_support::TempFolder folder{"skeleton-check"};
    ContentChecker checker{folder.Path()};
    // Call it once per test, after the files are written; a second call would add the same checks
    // again.
    bool Run() {
        AddSkeletonAnimationNames(checker);
        checker.AddCheck("skeletons", CheckSkeletons);
        checker.AddCheck("scene skeletons", CheckSceneSkeletons);
        checker.AddCheck("scene directors", CheckSceneDirectors);
        std::ostringstream out;
        return checker.Run(out);
    }
    bool Reports(const std::string& text) const {
        for (auto& e : checker.Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SkeletonCheckTest, TheShippedSkeletonsPass) {
    ContentChecker shipped{std::filesystem::path(GAME_SOURCE_DIR) / "content"};
    shipped.AddCheck("skeletons", CheckSkeletons);
    std::ostringstream out;
    EXPECT_TRUE(shipped.Run(out)) << out.str();
    // Keeps the test from passing merely because no skeletons were found.
    EXPECT_GE(shipped.FilesChecked(), 5);
}

TEST_F(SkeletonCheckTest, DamagedSkeletonsAndMissingAnimationsAreNamed) {
    Write(folder.Path() / "skeletons/hero/skeleton.json", kRig);
    Write(folder.Path() / "skeletons/broken/skeleton.json", R"({ "bones": [ { "name": "root", "x": "far" } ] })");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Reports("skeletons/broken/skeleton.json: bone 'root': 'x' must be a number"));
    EXPECT_TRUE(Reports("skeletons/hero/skeleton.json: has \"Open\" but no \"Close\" animation"));
}

TEST_F(SkeletonCheckTest, SceneReferencesToSkeletonsBonesAndAnimations) {
    Write(folder.Path() / "skeletons/hero/skeleton.json", kRig);
    Write(folder.Path() / "timelines/story.json",
          R"({ "tracks": [ { "name": "Hero", "kind": "Animation", "clips": [ { "start": 0, "duration": 1, "animation": "fly" } ] } ] })");
    // The "fly" error needs the whole chain: the director's binding joins track "Hero" of the
    // timeline to object "hero", whose SkeletonAnimation names a skeleton file without that
    // animation.
    Write(folder.Path() / "scenes/story.json", R"({ "objects": [
      { "id": "hero", "components": [ { "type": "SkeletonAnimation", "id": "heroSkeleton",
          "fields": { "m_skeletonData": "skeletons/hero/skeleton.json", "m_animationName": "walk", "m_initialSkinName": "red" } } ] },
      { "id": "ghost", "components": [ { "type": "SkeletonRenderer", "fields": { "m_skeletonData": "skeletons/none/skeleton.json" } } ] },
      { "id": "bubble", "components": [ { "type": "BoneFollower", "fields": { "m_skeletonRenderer": "hero", "m_boneName": "hat" } } ] },
      { "id": "director", "components": [ { "type": "PlayableDirector",
          "fields": { "m_timeline": "timelines/story.json", "m_bindings": [ { "m_track": "Hero", "m_object": "hero" } ] } } ] } ] })");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Reports("object \"hero\", SkeletonAnimation: animation \"walk\" is not in skeletons/hero/skeleton.json"));
    EXPECT_TRUE(Reports("object \"hero\", SkeletonAnimation: skin \"red\" is not in"));
    EXPECT_TRUE(Reports("object \"ghost\", SkeletonRenderer: skeleton \"skeletons/none/skeleton.json\" does not exist"));
    EXPECT_TRUE(Reports("object \"bubble\", BoneFollower: m_boneName \"hat\" is not a bone of"));
    EXPECT_TRUE(Reports("plays \"fly\", which the SkeletonAnimation on \"hero\" does not have"));
}

}  // namespace
