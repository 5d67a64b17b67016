/*
 * Drives scene loads and unloads through the world's SceneManager, using small JSON files written
 * to a temporary folder. A request only queues an operation; world.Tick() carries it out, so the
 * tests ask, tick, and then look at the result. Probe components and the loaded and unloaded
 * events write to the same recorder, so one list of lines shows how lifecycle calls, completion
 * callbacks and scene events interleave. Failures come back through the operation and the error
 * log, while the start-up check throws.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "support/Recorder.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The loader creates the probes from JSON, so a test cannot hand them its recorder; they reach it
// through this pointer. It is set in SetUp and null outside a test, in which case Note drops the
// line.
testing_support::Recorder* rec = nullptr;
void Note(const std::string& line) {
    if (rec) rec->Add(line);
}

struct IGreeting {
    virtual ~IGreeting() = default;
    virtual std::string Text() const = 0;
};

// Records its lifecycle calls under m_label, which the scene file sets, so a line such as
// "first.Awake" tells which scene it came from. It also serves as the IGreeting service that the
// file's binding publishes.
class ScenesProbe : public Component, public IGreeting {
public:
    std::string m_label;
    static void Reflect(TypeBuilder<ScenesProbe>& t) {
        t.Field("m_label", &ScenesProbe::m_label).Implements<IGreeting>("test.IGreeting");
    }
    std::string Text() const override { return m_label; }
    void Awake() override { Note(m_label + ".Awake"); }
    void OnEnable() override { Note(m_label + ".OnEnable"); }
    void Start() override { Note(m_label + ".Start"); }
    void OnDisable() override { Note(m_label + ".OnDisable"); }
    void OnDestroy() override { Note(m_label + ".OnDestroy"); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ScenesProbe, "test.ScenesProbe")

namespace {

// One root object with one probe, published as test.IGreeting. The label becomes both the object's
// name and m_label. It is pasted into the JSON without escaping, so it must not contain quotes or
// backslashes.
std::string SceneWith(const std::string& label) {
    return R"({"objects":[{"id":"root","name":")" + label + R"(","components":[{"type":"test.ScenesProbe","id":"probe","fields":{"m_label":")" +
           label + R"("}}]}],"bindings":[{"component":"probe","as":["test.IGreeting"]}]})";
}

class SceneManagerTest : public ::testing::Test {
protected:
    // The position in the build list is the build index: first is 0, second is 1, broken is 2.
    // broken.json is valid JSON but gives the string field m_label a number, so it fails while its
    // fields are read.
    void SetUp() override {
        rec = &recorder;
        Write("first.json", SceneWith("first"));
        Write("second.json", SceneWith("second"));
        Write("broken.json", R"({"objects":[{"id":"a","components":[{"type":"test.ScenesProbe","fields":{"m_label":3}}]}]})");
        Write("build.json", R"({"scenes":["first.json","second.json","broken.json"]})");
        world.Scenes().SetBuildList(BuildList::FromFile(folder.Path() / "build.json"));
        world.Scenes().SceneLoaded.Subscribe([this](Scene* s, LoadSceneMode) { recorder.Add("loaded " + s->Name()); });
        world.Scenes().SceneUnloaded.Subscribe([this](Scene* s) { recorder.Add("unloaded " + s->Name()); });
    }
    // Runs before the fixture's members are destroyed, so lifecycle calls made while the world is
    // torn down are no longer recorded.
    void TearDown() override { rec = nullptr; }
    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file before anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder.Path() / name) << text; }

    testing_support::TempFolder folder;
    testing_support::Recorder recorder;
    // Declared last and so destroyed first: the subscriptions made in SetUp use the recorder,
    // which has to outlive the world.
    World world;
};

TEST_F(SceneManagerTest, LoadCompletesInALaterFrameAfterItsObjectsAreAwakeAndEnabled) {
    auto op = world.Scenes().LoadSceneAsync("first");
    op->OnCompleted([this](AsyncOperation&) { recorder.Add("completed"); });
    // Asking for the scene creates nothing yet, not even its objects; that happens in the Tick
    // below.
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(world.AllGameObjects().empty());
    world.Tick();
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    // One Tick covers the whole sequence. The objects are awake and enabled when the operation
    // completes, listeners of SceneLoaded come next, and Start runs last, so a completion callback
    // sees objects that have not started yet.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"first.Awake", "first.OnEnable", "completed", "loaded first", "first.Start"}));
    Scene* scene = world.Scenes().GetSceneByName("first");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->BuildIndex(), 0);
    ASSERT_EQ(scene->GetRootGameObjects().size(), 1u);
    EXPECT_EQ(scene->GetRootGameObjects()[0]->Name(), "first");
}

TEST_F(SceneManagerTest, OperationsCompleteInTheOrderAskedForAndLoadsAreAdditive) {
    // Index 1 is "second" in the build list, so this test also mixes loading by index with loading
    // by name.
    auto a = world.Scenes().LoadSceneAsync(1);
    auto b = world.Scenes().LoadSceneAsync("first");
    a->OnCompleted([this](AsyncOperation&) { recorder.Add("a done"); });
    b->OnCompleted([this](AsyncOperation&) { recorder.Add("b done"); });
    world.Tick();
    std::vector<std::string> done;
    for (auto& l : recorder.lines)
        if (l.ends_with("done")) done.push_back(l);
    // Both operations finish within a single Tick, and the filter leaves just the two callback
    // lines, so the comparison looks at their order alone.
    EXPECT_EQ(done, (std::vector<std::string>{"a done", "b done"}));
    EXPECT_EQ(world.Scenes().SceneCount(), 2);
    EXPECT_EQ(world.Scenes().GetActiveScene()->Name(), "second") << "the first scene loaded becomes active";
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsWhenItCompletes) {
    world.Scenes().LoadSceneAsync("first");
    world.Tick();
    // A Ref turns false once its object is destroyed, which lets the test ask about the object
    // afterwards without touching a dangling pointer.
    Ref<GameObject> root = world.Scenes().GetSceneByName("first")->GetRootGameObjects()[0];
    recorder.Clear();
    auto op = world.Scenes().UnloadSceneAsync("first");
    // Still alive: the unload has been asked for but waits for the next Tick.
    EXPECT_TRUE(root);
    world.Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(root);
    // The event comes after the objects are gone, so a SceneUnloaded listener can no longer reach
    // them.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"first.OnDisable", "first.OnDestroy", "unloaded first"}));
    EXPECT_EQ(world.Scenes().GetSceneByName("first"), nullptr);
    EXPECT_EQ(world.Scenes().SceneCount(), 0);
}

TEST_F(SceneManagerTest, ASceneCanPublishComponentsAsServicesWhileItIsLoaded) {
    world.Scenes().LoadSceneAsync("first");
    world.Tick();
    auto greeting = world.GetContainer().Resolve<IGreeting>();
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->Text(), "first");
    world.Scenes().UnloadSceneAsync("first");
    world.Tick();
    EXPECT_FALSE(world.GetContainer().HasBinding<IGreeting>());
    // Resolve throws when nothing is bound, so code that may run without this scene has to ask
    // HasBinding first.
    EXPECT_THROW(world.GetContainer().Resolve<IGreeting>(), KeyNotFoundException);
}

TEST_F(SceneManagerTest, FailedLoadsReportWhyAndLeaveNothing) {
    ScopedLogCapture log;
    struct Case {
        // A function and not a finished operation, so each request is made only when its turn
        // comes and the one before it has completed.
        std::function<std::shared_ptr<AsyncOperation>()> start;
        std::string error;
    };
    // Four ways to fail: bad data in the file, a name and an index that the build list lacks, and
    // an unload of a scene that is listed but was never loaded.
    std::vector<Case> cases = {
        {[this] { return world.Scenes().LoadSceneAsync("broken"); }, "field m_label"},
        {[this] { return world.Scenes().LoadSceneAsync("missing"); },
         "Scene 'missing' is not in the build list (scenes: first, second, broken)"},
        {[this] { return world.Scenes().LoadSceneAsync(7); }, "Scene build index 7 is not in the build list"},
        {[this] { return world.Scenes().UnloadSceneAsync("first"); }, "Scene 'first' is not loaded"},
    };
    for (auto& c : cases) {
        auto op = c.start();
        world.Tick();
        ASSERT_TRUE(op->IsDone()) << c.error;
        EXPECT_TRUE(op->Failed()) << c.error;
        EXPECT_NE(op->Error().find(c.error), std::string::npos) << op->Error();
        // The same text must reach the error log too, since a caller may ignore the returned
        // operation.
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.error)) << c.error;
    }
    EXPECT_TRUE(world.AllGameObjects().empty());
    EXPECT_EQ(world.Scenes().SceneCount(), 0);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(SceneManagerTest, TheStartUpCheckFindsEveryBadSceneWithoutRunningAnyOfThem) {
    Write("unregistered.json", R"({"objects":[{"id":"hero","components":[{"type":"test.NeverRegistered"}]}]})");
    // Two bad scenes after a good one: finding broken.json in the message means that the check
    // went on past the first failure.
    Write("build.json", R"({"scenes":["first.json","unregistered.json","broken.json"]})");
    world.Scenes().SetBuildList(BuildList::FromFile(folder.Path() / "build.json"));
    try {
        world.Scenes().CheckBuildList();
        FAIL() << "the check passed";
    } catch (const ContentException& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("unregistered.json"), std::string::npos) << message;
        EXPECT_NE(message.find("hero"), std::string::npos) << message;
        EXPECT_NE(message.find("unknown component type \"test.NeverRegistered\""), std::string::npos) << message;
        EXPECT_NE(message.find("broken.json"), std::string::npos) << "every bad scene is listed: " << message;
        EXPECT_EQ(message.find("first.json"), std::string::npos) << message;
    }
    EXPECT_TRUE(recorder.lines.empty()) << "no lifecycle call for checked scenes";
    EXPECT_TRUE(world.AllGameObjects().empty());
    EXPECT_EQ(world.Scenes().SceneCount(), 0);

    // The other half of the rule: with good scenes only, the check returns without throwing.
    Write("build.json", R"({"scenes":["first.json","second.json"]})");
    world.Scenes().SetBuildList(BuildList::FromFile(folder.Path() / "build.json"));
    EXPECT_NO_THROW(world.Scenes().CheckBuildList());
}

TEST_F(SceneManagerTest, ObjectsThatSurviveSceneChangesStayThroughASingleLoad) {
    world.Scenes().LoadSceneAsync("first");
    world.Tick();
    auto* keeper = world.CreateGameObject("keeper");
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper;
    Ref<GameObject> firstRoot = world.Scenes().GetSceneByName("first")->GetRootGameObjects()[0];
    world.Scenes().LoadSceneAsync("second", LoadSceneMode::Single);
    world.Tick();
    EXPECT_FALSE(firstRoot);
    EXPECT_TRUE(keeperRef);
    // DontDestroyOnLoad moved the keeper into the persistent scene, which a single load leaves
    // alone. SceneCount does not include that scene, hence 1 and not 2 below.
    EXPECT_EQ(keeper->GetScene(), world.Scenes().PersistentScene());
    EXPECT_EQ(world.Scenes().SceneCount(), 1);
    EXPECT_EQ(world.Scenes().GetActiveScene()->Name(), "second");
}

TEST_F(SceneManagerTest, LoadAndUnloadAskedInOneFrameRunInThatOrderAndTheActiveSceneMovesOn) {
    world.Scenes().LoadSceneAsync("second");
    world.Tick();
    world.Scenes().LoadSceneAsync("first");
    // "first" is not loaded yet when this is asked for. The name must be looked up when the
    // operation's turn comes, after the load before it, or the unload would fail.
    auto unload = world.Scenes().UnloadSceneAsync("first");
    world.Tick();
    EXPECT_FALSE(unload->Failed()) << unload->Error();
    EXPECT_EQ(world.Scenes().GetSceneByName("first"), nullptr);
    EXPECT_EQ(world.Scenes().SceneCount(), 1);

    world.Scenes().LoadSceneAsync("first");
    world.Tick();
    // An additive load leaves the active scene as it is; "first" takes over only when "second"
    // goes.
    ASSERT_EQ(world.Scenes().GetActiveScene()->Name(), "second");
    Scene* second = world.Scenes().GetActiveScene();
    world.Scenes().UnloadSceneAsync(second);
    world.Tick();
    EXPECT_EQ(world.Scenes().GetActiveScene()->Name(), "first") << "a loaded scene becomes active";

    // The same Scene again, now unloaded: the error names it.
    ScopedLogCapture log;
    // Uses the pointer after its scene was unloaded, so the Scene object has to remain readable
    // that long for the error to give its name.
    auto again = world.Scenes().UnloadSceneAsync(second);
    world.Tick();
    EXPECT_TRUE(again->Failed());
    EXPECT_EQ(again->Error(), "Scene 'second' is not loaded");
}

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    // An effect spawned from OnDestroy lands in the active scene, which is the one going away.
    struct SpawnsOnDestroy : Component {
        void OnDestroy() override { GameObject::Create("leftover"); }
    };
    Scene* made = world.Scenes().CreateScene("made");
    // GameObject::Create names no scene, so the active one decides where "leftover" ends up;
    // without this line the test would not cover the case.
    world.Scenes().SetActiveScene(made);
    world.CreateGameObject("spawner", made)->AddComponent<SpawnsOnDestroy>();
    world.Scenes().UnloadSceneAsync(made);
    world.Tick();
    // Clearing the objects that were there when the unload began is not enough, since "leftover"
    // appears only while the spawner is being destroyed.
    EXPECT_TRUE(world.AllGameObjects().empty());
}

TEST_F(SceneManagerTest, ASingleLoadOfBadDataKeepsTheScenesThePlayerHad) {
    ScopedLogCapture log;
    world.Scenes().LoadSceneAsync("first");
    world.Tick();
    recorder.Clear();
    // The new file has to be read and found good before the old scene is touched; in the other
    // order, a broken file would leave the world with no scene at all.
    auto op = world.Scenes().LoadSceneAsync("broken", LoadSceneMode::Single);
    world.Tick();
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(world.Scenes().SceneCount(), 1);
    ASSERT_NE(world.Scenes().GetSceneByName("first"), nullptr);
    EXPECT_EQ(world.Scenes().GetActiveScene()->Name(), "first");
    EXPECT_TRUE(recorder.lines.empty()) << "nothing of the old scene was disabled or destroyed";

    // A good single load replaces it, the old scene going before the new one wakes.
    world.Scenes().LoadSceneAsync("second", LoadSceneMode::Single);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"first.OnDisable", "first.OnDestroy", "unloaded first",
                                                        "second.Awake", "second.OnEnable", "loaded second", "second.Start"}));
}

}  // namespace
