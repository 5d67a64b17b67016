/*
 * Runs a PlayableDirector set up entirely from scene JSON, where its timeline, bindings and signal
 * reactions are plain fields. The director starts on load; world ticks then move it through an
 * activation track that shows the door and a signal that switches off the lamp. A second test
 * covers a timeline that does not exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"

using namespace engine;

namespace {

// Timelines come from the content folder: here the test fixtures.
struct DirectorScene : ::testing::Test {
    // Read when the fixture is constructed, before SetUp changes the root, so TearDown can restore
    // the earlier value for other tests.
    std::filesystem::path previous = Content::Root();
    void SetUp() override { Content::SetRoot(GAME_FIXTURES_DIR); }
    void TearDown() override { Content::SetRoot(previous); }
};

// fixtures/timelines/door.json: a door shown from 4 s by an activation track,
// and a "DoorOpens" signal at 4 s.
TEST_F(DirectorScene, ScenesSetTheTimelineBindingsAndSignalReactions) {
    World world{World::Options{0.25}};
    Scene* scene = world.Scenes().CreateScene("level");
    SceneLoader::LoadFromText(world, *scene, R"({ "objects": [
        { "id": "director", "components": [ { "type": "PlayableDirector", "id": "dir", "fields": {
            "m_timeline": "timelines/door.json", "m_playOnAwake": true, "m_wrapMode": "Hold",
            "m_bindings": [ { "m_track": "Door", "m_object": "door" }, { "m_track": "Cues", "m_object": "lamp" } ] } } ] },
        { "id": "door", "active": true },
        { "id": "lamp", "components": [ { "type": "SignalReceiver", "fields": {
            "m_reactions": [ { "m_signal": "DoorOpens", "m_reaction": [ { "target": "lamp", "method": "SetActive", "argument": false } ] } ] } } ] } ] })",
                              "scenes/level.json");
    GameObject* door = GameObject::Find("door");
    GameObject* lamp = GameObject::Find("lamp");
    auto* director = GameObject::Find("director")->GetComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(director->Duration(), 6.0);
    // The door was loaded active, so one tick before its clip begins must already hide it.
    world.Tick();
    EXPECT_FALSE(door->ActiveSelf()) << "hidden until its clip";
    EXPECT_TRUE(lamp->ActiveSelf());
    // The limit of 100 ticks makes a director that stands still fail the checks below instead of
    // looping forever.
    for (int i = 0; i < 100 && director->Time() < 4.0; ++i) world.Tick();
    EXPECT_TRUE(door->ActiveSelf());
    EXPECT_FALSE(lamp->ActiveSelf()) << "the signal's reaction ran";
}

// A missing file does not throw: Play returns with the director stopped, without an asset and with
// duration 0.
TEST_F(DirectorScene, AMissingTimelineIsLoggedAndPlayDoesNothing) {
    World world;
    auto* director = world.CreateGameObject("d")->AddComponent<PlayableDirector>();
    director->m_timeline = AssetKey("timelines/none_such.json");
    director->Play();
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(director->Asset(), nullptr);
    EXPECT_EQ(director->Duration(), 0.0);
}

}  // namespace
