/*
 * Tests how a screen reference brings its screen to the top of the stack, whether the screen comes
 * from a scene, from a resource file or has to be registered already. The fixture loads a real
 * world with one screen, "Base", at the bottom of the stack, so a pop has something to fall back
 * to. References are made by parsing JSON text or by key from the library, then pushed and popped
 * while the test reads the top screen. Scene loads need frames to finish, so those tests tick the
 * world between acting and checking, whereas resource screens are checked with no tick in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "game/screens/ScreenLauncher.h"
#include "game/screens/ScreenManagerImpl.h"
#include "game/screens/ScreenReferenceFromResource.h"
#include "game/screens/ScreenReferenceFromScene.h"
#include "game/screens/ScreenReferenceLibrary.h"
#include "game/screens/ScreenTestSupport.h"

using namespace game;
using testing_support::ScreenObject;

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(GAME_FIXTURES_DIR) / "screens";

// Build index 0 holds the screen "Popup", 1 a scene without it.
class ScreenReferenceTest : public testing_support::ScreenSceneBase, public ::testing::Test {
protected:
    // Held as the concrete class because the tests call Parse on it as well as Get.
    std::shared_ptr<screens::ScreenReferenceLibrary> library;
    // Counts SceneLoaded events. The handler is subscribed after LoadScene, so the fixture's own
    // scene is never part of the count.
    int loads = 0;

    void SetUp() override {
        // A scene's build index is its position in this list, so the order of the two entries must
        // match the indices the tests pass.
        engine::BuildList list;
        list.scenes.push_back({"popup_screen", Fixtures / "popup_screen.json"});
        list.scenes.push_back({"no_screen", Fixtures / "no_screen.json"});
        world->Scenes().SetBuildList(list);
        LoadScene({ScreenObject("Base")});
        library = std::dynamic_pointer_cast<screens::ScreenReferenceLibrary>(
            world->GetContainer().Resolve<IScreenReferences>());
        world->Scenes().SceneLoaded.Subscribe([this](engine::Scene*, engine::LoadSceneMode) { ++loads; });
        screens->Push("Base", nullptr);
    }
    // Doubled braces are fmt's escape for literal ones, and fmt writes a bool as true or false,
    // which is valid JSON. FromScene(0, true) gives m_screenID "Popup", m_sceneIndex 0 and
    // m_unloadOnHide true. The id goes in unescaped, so it must not contain quotes.
    std::shared_ptr<ScreenReference> FromScene(int index, bool unloadOnHide, const std::string& id = "Popup") {
        return library->Parse(fmt::format(R"({{"type": "ScreenReferenceFromScene", "m_screenID": "{}", "m_sceneIndex": {}, "m_unloadOnHide": {}}})",
                                          id, index, unloadOnHide),
                              "test reference");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    bool SceneLoaded(int index) { return world->Scenes().GetSceneByBuildIndex(index) != nullptr; }
};

TEST_F(ScreenReferenceTest, APushLoadsTheScreensSceneOnceAndPushesAfterItSettles) {
    auto popup = FromScene(0, false);
    EXPECT_FALSE(popup->IsAvailable());
    // Starts as true so that the check below also fails if the load handler never runs.
    bool pushedAtLoad = true;
    world->Scenes().SceneLoaded.Subscribe(
        [&](engine::Scene*, engine::LoadSceneMode) { pushedAtLoad = screens->GetTopScreen() == "Popup"; });
    bool called = false;
    popup->Push([&] { called = true; });
    EXPECT_TRUE(world->RunUntil([&] { return called; }, 10));
    EXPECT_FALSE(pushedAtLoad) << "the push waits for the settle after the load";
    EXPECT_EQ(screens->GetTopScreen(), "Popup");

    popup->Pop();
    EXPECT_EQ(screens->GetTopScreen(), "Base");
    popup->Push(nullptr);
    EXPECT_EQ(screens->GetTopScreen(), "Popup") << "already there: pushed at once";
    // Gives a second load, if the push had wrongly queued one, time to show up in the count.
    Frames(3);
    EXPECT_EQ(loads, 1);
}

TEST_F(ScreenReferenceTest, UnloadOnHideUnloadsOnlyOnceTheScreenHasLeftTheStack) {
    auto popup = FromScene(0, true);
    popup->Push(nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return screens->GetTopScreen() == "Popup"; }, 10));

    // Covered by another screen: hidden, still stacked, stays loaded.
    screens->Push("Base", nullptr);
    Frames(3);
    EXPECT_TRUE(SceneLoaded(0));
    EXPECT_TRUE(popup->IsAvailable());

    // The stack is Base, Popup, Base at this point. The first pop uncovers Popup, the second takes
    // it off and leaves the Base pushed in SetUp.
    screens->Pop(nullptr);
    popup->Pop();
    EXPECT_EQ(screens->GetTopScreen(), "Base");
    // The unload is not expected at once, so a few frames pass before the scene is looked up.
    Frames(3);
    EXPECT_FALSE(SceneLoaded(0));
    EXPECT_FALSE(popup->IsAvailable());

    popup->Push(nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return screens->GetTopScreen() == "Popup"; }, 10));
    EXPECT_EQ(loads, 2) << "pushed again: loaded afresh";
    popup->Pop();
    Frames(3);
    EXPECT_FALSE(SceneLoaded(0)) << "and unloaded again: the new screen has the listener too";
}

TEST_F(ScreenReferenceTest, AReferenceMayNameItsSceneInsteadOfItsIndex) {
    auto popup = library->Parse(
        R"({"type": "ScreenReferenceFromScene", "m_screenID": "Popup", "m_sceneName": "popup_screen", "m_unloadOnHide": true})",
        "by name");
    popup->Push(nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return screens->GetTopScreen() == "Popup"; }, 10));
    EXPECT_TRUE(popup->IsLoaded());
    popup->Pop();
    Frames(3);
    // The scene was given by name, yet it can be looked up by index 0, its place in the build
    // list.
    EXPECT_FALSE(SceneLoaded(0));
}

TEST_F(ScreenReferenceTest, ALoadThatBringsNoScreenFailsCleanly) {
    engine::ScopedLogCapture log;
    bool called = false;
    // Scene 1 exists and loads, but brings no "Popup", so the failure comes after the load. Index
    // 42 is outside the two-entry list, so there the load itself fails. Neither returned pointer
    // is kept, so the pending work must manage without the caller holding the reference.
    FromScene(1, false)->Push([&] { called = true; });
    FromScene(42, false, "Elsewhere")->Push([&] { called = true; });
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(screens->GetTopScreen(), "Base");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[ScreenReference] loaded \"Popup\" but no screen registered"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[ScreenReferenceFromScene] screen \"Elsewhere\": loading scene 42 failed"));
}

TEST_F(ScreenReferenceTest, AResourceScreenIsBuiltAtOnceAmongTheObjectsThatSurviveAndDestroyedOnUnload) {
    auto toast = library->Get("screens/toast.json");
    EXPECT_EQ(library->Get("screens/toast.json"), toast) << "one reference per key";
    EXPECT_FALSE(toast->IsLoaded());
    toast->Push(nullptr);
    EXPECT_EQ(screens->GetTopScreen(), "Toast") << "synchronous";
    EXPECT_TRUE(toast->IsLoaded());
    // GetScreen returns the screen interface, and the cast crosses over to the component side to
    // reach the object that owns it.
    auto* object = dynamic_cast<engine::Component*>(screens->GetScreen("Toast"))->GetGameObject();
    EXPECT_EQ(object->GetScene(), world->Scenes().PersistentScene());

    world->RunFor(0.3);  // its fade in
    toast->Pop();  // unloaded once hidden
    EXPECT_TRUE(toast->IsLoaded()) << "still fading out";
    world->RunFor(0.3);
    EXPECT_FALSE(toast->IsLoaded());
    // IsLoaded is already false right after the fade, but availability is checked only after one
    // more frame.
    world->Tick();
    EXPECT_FALSE(toast->IsAvailable());
    toast->Push(nullptr);
    EXPECT_EQ(screens->GetTopScreen(), "Toast");
}

TEST_F(ScreenReferenceTest, TheLauncherPushesItsStartScreenThroughTheReference) {
    auto* launcher = world->CreateGameObject("Launcher")->AddComponent<screens::ScreenLauncher>();
    launcher->m_startScreen = "screens/toast.json";
    // The start screen has to be set before this call. No tick follows because a resource screen
    // is pushed synchronously; one from a scene would need frames first.
    launcher->Launch();
    EXPECT_EQ(screens->GetTopScreen(), "Toast");
}

TEST_F(ScreenReferenceTest, ANotLoadableReferenceServesOnlyRegisteredScreens) {
    auto base = library->Parse(R"({"type": "ScreenReferenceNotLoadable", "m_screenID": "Base"})", "base");
    auto missing = library->Parse(R"({"type": "ScreenReferenceNotLoadable", "m_screenID": "Missing"})", "missing");
    // Base is already on top, so it replaces itself, which shows that a registered screen works
    // without any loading.
    base->Replace(nullptr, nullptr);
    EXPECT_EQ(screens->GetTopScreen(), "Base");
    EXPECT_THROW(missing->Push(nullptr), engine::NotImplementedException);
    EXPECT_THROW(missing->IsLoaded(), engine::NotImplementedException);
}

TEST_F(ScreenReferenceTest, BadReferenceFilesNameTheFileAndTheProblem) {
    // Each text is paired with a fragment its error message must contain. The "m_screenId" case
    // differs from the real key only in its last letter, which shows that keys are case sensitive,
    // and -1 lies just below the accepted range.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1])", "not a JSON object"},
        {R"({"m_screenID": "A"})", "\"type\" is missing"},
        {R"({"type": "ScreenReferenceFromPlanet", "m_screenID": "A"})", "unknown screen reference type"},
        {R"({"type": "ScreenReferenceFromScene", "m_screenID": "A"})", "\"m_sceneIndex\" is missing"},
        {R"({"type": "ScreenReferenceFromScene", "m_screenID": "A", "m_sceneIndex": "one"})", "wrong type"},
        {R"({"type": "ScreenReferenceNotLoadable", "m_screenId": "A"})", "unknown key \"m_screenId\""},
        {R"({"type": "ScreenReferenceFromScene", "m_screenID": "A", "m_sceneIndex": -1})", "from 0 to 2147483647"},
    };
    // Only ContentException is caught, so any other exception type ends the test as a failure.
    // Parse returning normally is recorded as a failure too, and the loop goes on to the next
    // case.
    for (const auto& [text, problem] : cases) {
        try {
            library->Parse(text, "screens/bad.json");
            ADD_FAILURE() << text;
        } catch (const engine::ContentException& e) {
            EXPECT_NE(std::string(e.what()).find("screens/bad.json: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(library->Get("screens/does_not_exist.json"), engine::ContentException);
    // Found by fuzzing: an index that overflowed the int conversion, and one that wrapped to 1.
    for (const char* file : {"screen-sceneindex-1e10.json", "screen-sceneindex-4294967297.json"}) {
        std::ifstream in(std::filesystem::path(GAME_FIXTURES_DIR) / "damaged" / file);
        std::stringstream text;
        text << in.rdbuf();
        try {
            library->Parse(text.str(), file);
            ADD_FAILURE() << file;
        } catch (const engine::ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(file) + ": \"m_sceneIndex\" has the wrong type or range"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
