/*
 * Drives the level loader through load, unload, transition and reload against real test scenes in
 * a ticking world. Requests return at once and finish over later frames, so a test makes a call,
 * runs frames and then inspects the result. The fixture records state events and completion
 * callbacks in one log, each line carrying the level ID current at that moment, which lets one
 * comparison check both order and state. Refused and failed operations are also covered, along
 * with the rule that they leave the loader usable.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "game/app/TestLevel.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/LevelID.h"
#include "support/GameTestSupport.h"
#include "support/Recorder.h"

using namespace game::app;

namespace {

const LevelID TovikA{Story::TovikStory, 0};  // test_level_a
const LevelID TovikB{Story::TovikStory, 1};  // test_level_b
const LevelID GirlC{Story::GirlStory, 0};    // test_level_c

class LevelLoaderTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    // The services have to be loaded before they can be resolved. The subscriptions are made
    // before the test body runs, so the log catches the first load as well.
    void SetUp() override {
        testing_support::LoadTestLevelServices(*world);  // Tovik: test_level_a, b; Girl: test_level_c
        auto& c = world->GetContainer();
        loader = c.Resolve<ILevelLoader>();
        state = c.Resolve<ILevelState>();
        state->LevelLoaded().Subscribe([this] { Note("LevelLoaded"); });
        state->LevelUnloaded().Subscribe([this] { Note("LevelUnloaded"); });
    }

    // The ID is read when the event or callback fires, not when the operation was requested, so a
    // line shows whether CurrentLevelID had already changed by then.
    void Note(const std::string& what) { log.Add(what + " id=" + loader->CurrentLevelID().ToString()); }
    // The name is captured by value because the callback runs frames later, after this function's
    // argument is gone.
    ILevelLoader::Callback Done(std::string name) {
        return [this, name] { Note(name); };
    }
    // Three frames are enough for a single load or unload here. Transitions and reloads that do
    // both run five.
    void RunFrames(int n = 3) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    // Returns the first TestLevel found on a root object of a loaded scene, or null when there is
    // none. The services' scene is searched as well but is passed over unless a root of it carries
    // a TestLevel.
    TestLevel* Loaded() const {
        for (auto* s : world->Scenes().LoadedScenes())
            for (auto* root : s->GetRootGameObjects())
                if (auto* level = root->GetComponent<TestLevel>()) return level;
        return nullptr;
    }
    std::string LoadedSceneName() const { return Loaded() ? Loaded()->Scene()->Name() : "none"; }

    std::shared_ptr<ILevelLoader> loader;
    std::shared_ptr<ILevelState> state;
    testing_support::Recorder log;
};

TEST_F(LevelLoaderTest, LoadSetsTheLevelFirstAndCallsBackAfterTheLevelRegistered) {
    loader->LoadLevel(TovikB, Done("loaded"));
    EXPECT_EQ(loader->CurrentLevelID(), TovikB) << "set before the scene starts loading";
    EXPECT_TRUE(loader->IsBusy());
    EXPECT_FALSE(loader->IsLevelLoaded());
    RunFrames();
    // LevelLoaded is raised before the caller's callback, so a callback can already query the
    // state for the level's data, such as the choice count and music checked below.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LevelLoaded id=TovikStory:1", "loaded id=TovikStory:1"}));
    EXPECT_FALSE(loader->IsBusy());
    EXPECT_TRUE(loader->IsLevelLoaded());
    EXPECT_EQ(LoadedSceneName(), "test_level_b");
    EXPECT_EQ(state->ChoiceCount(), 3);
    EXPECT_EQ(state->Music().key, "music/test_level_b.ogg");

    // A finished operation stored does not block the next one.
    loader->UnloadLevel(Done("unloaded"));
    RunFrames();
    // By the time the unload callback runs the ID is already None, whereas the LevelUnloaded event
    // still sees the old one.
    EXPECT_EQ(log.lines.back(), "unloaded id=None:0");
    loader->LoadLevel(GirlC);  // no callback: skipped
    RunFrames();
    EXPECT_EQ(LoadedSceneName(), "test_level_c");
    EXPECT_EQ(loader->CurrentLevelID(), GirlC);
}

TEST_F(LevelLoaderTest, AFailedSceneLoadCallsNothingBackAndKeepsTheLevelUnset) {
    auto list = testing_support::TestLevelBuildList();
    // Entry 1 of the build list is TovikB's scene, so only that level breaks and TovikA can still
    // load afterwards.
    list.scenes[1].file = "missing/test_level_b.json";  // TovikB's scene cannot be read
    world->Scenes().SetBuildList(list);
    loader->LoadLevel(TovikB, Done("loaded"));
    RunFrames();
    EXPECT_TRUE(log.lines.empty()) << "neither the callback nor LevelLoaded: " << ::testing::PrintToString(log.lines);
    // LoadLevel sets the ID before loading starts, so the failure has to put it back to None.
    // Otherwise the loader would name a level that never arrived.
    EXPECT_EQ(loader->CurrentLevelID(), LevelID::None);
    EXPECT_FALSE(loader->IsBusy());
    EXPECT_FALSE(loader->IsLevelLoaded());

    loader->LoadLevel(TovikA, Done("loaded"));  // the loader is still usable
    RunFrames();
    EXPECT_EQ(log.lines.back(), "loaded id=TovikStory:0");
}

TEST_F(LevelLoaderTest, OneOperationAtATime) {
    // No frame runs until the loop is over, so this load stays pending and every call in the table
    // meets a busy loader.
    loader->LoadLevel(TovikA);
    // TransitionNextLevel is refused with TransitionLevel's message, so the table holds that text
    // twice.
    struct Case {
        const char* message;
        std::function<void(ILevelLoader&)> call;
    } cases[] = {
        {"LoadLevel called while other process is running", [](ILevelLoader& l) { l.LoadLevel(GirlC); }},
        {"UnloadLevel called while other process is running", [](ILevelLoader& l) { l.UnloadLevel(); }},
        {"TransitionLevel called while other process is running", [](ILevelLoader& l) { l.TransitionLevel(GirlC); }},
        {"TransitionLevel called while other process is running", [](ILevelLoader& l) { l.TransitionNextLevel(); }},
        {"ReloadLevel called while other process is running", [](ILevelLoader& l) { l.ReloadLevel(); }},
    };
    for (auto& c : cases) {
        // A plain try block is used because the message has to be compared as well as the
        // exception type.
        try {
            c.call(*loader);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(loader->CurrentLevelID(), TovikA) << "a refused call changes nothing";
    }
    RunFrames();
    EXPECT_EQ(LoadedSceneName(), "test_level_a");
    // Had a refused call started a load anyway, an extra scene would show up in this count.
    EXPECT_EQ(world->Scenes().SceneCount(), 2) << "the services' scene and one level";
}

TEST_F(LevelLoaderTest, AnIndexOutsideTheStoryFailsBeforeAnythingChanges) {
    // Tovik has two levels, so index 5 is out of range. The exception comes from the call itself,
    // before the ID is set or the loader turns busy.
    EXPECT_THROW(loader->LoadLevel(LevelID(Story::TovikStory, 5)), engine::IndexOutOfRangeException);
    EXPECT_EQ(loader->CurrentLevelID(), LevelID::None);
    EXPECT_FALSE(loader->IsBusy());
}

TEST_F(LevelLoaderTest, TransitionUnloadsPassingThroughNoneThenLoads) {
    loader->TransitionLevel(TovikA, Done("first"));  // nothing registered yet: a plain load
    RunFrames();
    log.Clear();
    loader->TransitionNextLevel(Done("next"));
    RunFrames(5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LevelUnloaded id=TovikStory:0", "LevelLoaded id=TovikStory:1",
                                                   "next id=TovikStory:1"}));
    EXPECT_EQ(LoadedSceneName(), "test_level_b");

    // After the story's last level comes its merge level, in another story.
    log.Clear();
    std::vector<std::string> idsSeen;
    // This handler records the ID during the unload, which separates the event from the later step
    // where the ID becomes None.
    auto token = state->LevelUnloaded().Subscribe([&] { idsSeen.push_back(loader->CurrentLevelID().ToString()); });
    loader->TransitionNextLevel();
    // Unlike a plain LoadLevel, a transition does not set the target ID at once: the old level
    // keeps its ID until it has been unloaded.
    EXPECT_EQ(loader->CurrentLevelID(), TovikB) << "the unload comes first";
    world->RunUntil([&] { return !loader->IsBusy() && loader->CurrentLevelID() == GirlC && loader->IsLevelLoaded(); }, 20);
    EXPECT_EQ(LoadedSceneName(), "test_level_c");
    EXPECT_EQ(idsSeen, std::vector<std::string>{"TovikStory:1"}) << "LevelUnloaded comes before CurrentLevelID becomes None";
    // The handler holds a reference to the local idsSeen, so it must be removed before that vector
    // goes out of scope.
    state->LevelUnloaded().Unsubscribe(token);
    EXPECT_EQ(world->Scenes().SceneCount(), 2) << "the services' scene and one level";
}

TEST_F(LevelLoaderTest, ReloadKeepsTheLevelAndMakesAFreshCopy) {
    loader->LoadLevel(TovikB);
    RunFrames();
    TestLevel* first = Loaded();
    // The reference turns false once its object is destroyed. Comparing raw pointers would prove
    // nothing, since the new copy could be given the same address.
    engine::Ref<TestLevel> firstRef(first);
    log.Clear();
    loader->ReloadLevel(Done("reloaded"));
    RunFrames(5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LevelUnloaded id=TovikStory:1", "LevelLoaded id=TovikStory:1",
                                                   "reloaded id=TovikStory:1"}));
    EXPECT_FALSE(firstRef) << "the old copy is destroyed";
    EXPECT_NE(Loaded(), nullptr);
    EXPECT_EQ(LoadedSceneName(), "test_level_b");
    EXPECT_TRUE(loader->IsLevelLoaded());
}

TEST_F(LevelLoaderTest, ALevelOpenedWithoutTheLoaderIsIdentifiedByItsScene) {
    // The scene manager is used directly, so LoadLevel never sets an ID. The loader still has to
    // answer GirlC and later unload a level it did not load.
    auto op = world->Scenes().LoadSceneAsync("test_level_c");
    Finish(op);
    EXPECT_EQ(loader->CurrentLevelID(), GirlC);
    EXPECT_TRUE(loader->IsLevelLoaded());
    // Unloading it makes the level None and not loaded, while the state still knows it.
    loader->UnloadLevel();
    RunFrames();
    EXPECT_FALSE(loader->IsLevelLoaded());
    EXPECT_EQ(loader->CurrentLevelID(), LevelID::None);
    EXPECT_EQ(state->CurrentLevelID(), LevelID::None);
}

TEST_F(LevelLoaderTest, OperationsThatNeedALevelRefuseWhenItIsGone) {
    // Nothing to unload or reload: a clear error instead of touching a destroyed level.
    EXPECT_THROW(loader->UnloadLevel(), engine::InvalidOperationException);
    EXPECT_THROW(loader->ReloadLevel(), engine::InvalidOperationException);
    loader->LoadLevel(TovikA);
    RunFrames();
    loader->UnloadLevel();
    RunFrames();
    try {
        loader->ReloadLevel();
        ADD_FAILURE() << "reload of an unloaded level";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "ReloadLevel called with no level loaded");
    }
    // A transition after a plain unload just loads.
    loader->TransitionLevel(TovikB, Done("moved"));
    RunFrames();
    EXPECT_EQ(LoadedSceneName(), "test_level_b");
    EXPECT_EQ(loader->CurrentLevelID(), TovikB);
}

}  // namespace
