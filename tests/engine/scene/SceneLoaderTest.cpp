/*
 * Loads scenes from JSON text and files into a fresh World and checks what comes out: the object
 * tree, resolved references, wired events, published services, and the exact wording of errors.
 * The test components register under "test." names that the JSON refers to, and their lifecycle
 * calls go to one shared log. That log shows the order in which a load proceeds: fields and
 * references first, then bindings, Inject, and finally Awake. Failing loads are expected to throw
 * a ContentException naming the source and to leave the world as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/IInstaller.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace loader_test {

// Lifecycle calls of every test component, to prove what ran and what did not.
struct Calls {
    // Static, so it outlives a single test; the fixture's SetUp clears it, otherwise lines of an
    // earlier test would show up in a later comparison.
    static inline std::vector<std::string> log;
};

// Writes its object's name to the log on Awake and OnDestroy. A derived class that overrides Awake
// has to call Probe::Awake, as Holder and Consumer do, or its line goes missing from the log.
class Probe : public Component {
protected:
    void Awake() override { Calls::log.push_back("Awake " + Name()); }
    void OnDestroy() override { Calls::log.push_back("OnDestroy " + Name()); }
};

// An interface that is not a Component. The JSON and the error messages know it by the string
// given to Implements, "test.IGreeter".
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Offers one method per argument shape an event can pass on: none, an int and a string. Each call
// is recorded with its argument, so a test can compare both the order and the values.
class Target : public Probe {
public:
    int m_value = 0;
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Take(int v) { calls.push_back("Take " + std::to_string(v)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // Event wiring in the JSON finds methods by the names given here; a method left out of this
    // list could not be named as a "method" in a scene.
    static void Reflect(TypeBuilder<Target>& t) {
        t.Field("m_value", &Target::m_value).Method("Ping", &Target::Ping).Method("Take", &Target::Take).Method("Say", &Target::Say);
    }
};

class Greeter : public Target, public IGreeter {
public:
    std::string m_greeting;
    std::string Greet() const override { return m_greeting; }
    // Base<Target>() brings in the reflected members of Target, so a scene can set m_value on a
    // Greeter and wire an event to its Ping. Implements lets the component fill a Ref<IGreeter>
    // field and be bound as a service.
    static void Reflect(TypeBuilder<Greeter>& t) {
        t.Base<Target>().Field("m_greeting", &Greeter::m_greeting).Implements<IGreeter>("test.IGreeter");
    }
};

// Gathers the kinds of fields the loader has to fill: references to an object, a component, an
// interface and a Transform, a list of references, a vector, and events with four different
// argument types.
class Holder : public Probe {
public:
    static constexpr int ExecutionOrder = -10;  // wakes before the targets it reads

    Ref<GameObject> m_object;
    Ref<Target> m_target;
    Ref<Target> m_byObject;
    Ref<IGreeter> m_greeter;
    Ref<Transform> m_transform;
    std::vector<Ref<Target>> m_targets;
    Ref<Target> m_none = nullptr;
    Vector3 m_offset;
    Event<> m_onPing;
    Event<int> m_onValue;
    Event<bool> m_onToggle;
    Event<const std::string&> m_onText;

    // What Awake could see.
    int seenValue = -1;
    std::string seenObject;

    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("m_object", &Holder::m_object)
            .Field("m_target", &Holder::m_target)
            .Field("m_byObject", &Holder::m_byObject)
            .Field("m_greeter", &Holder::m_greeter)
            .Field("m_transform", &Holder::m_transform)
            .Field("m_targets", &Holder::m_targets)
            .Field("m_none", &Holder::m_none)
            .Field("m_offset", &Holder::m_offset)
            .Field("m_onPing", &Holder::m_onPing)
            .Field("m_onValue", &Holder::m_onValue)
            .Field("m_onToggle", &Holder::m_onToggle)
            .Field("m_onText", &Holder::m_onText);
    }

protected:
    // Copies what the references lead to at this moment. If they were resolved only after Awake,
    // seenValue would stay -1 and seenObject empty, even though the fields look right once the
    // load has returned.
    void Awake() override {
        Probe::Awake();
        seenValue = m_target ? m_target->m_value : -1;
        seenObject = m_object ? m_object->Name() : "";
    }
};

// Resolves a service that a component of the same scene publishes.
class Consumer : public Probe {
public:
    std::string greeting;
    bool awakeHadGreeting = false;
    // TryResolve gives null when nothing is bound, so a missing service leaves greeting empty and
    // does not throw.
    void Inject(Container& c) override {
        if (auto g = c.TryResolve<IGreeter>()) greeting = g->Greet();
    }

protected:
    void Awake() override {
        Probe::Awake();
        // True only if Inject ran before Awake and found the service, so this one flag checks the
        // order of both steps.
        awakeHadGreeting = !greeting.empty();
    }
};

// Registered as a struct and not as a component, which gives the error table a type name that is
// known but cannot be attached to an object.
struct Record {
    int m_n = 0;
    static void Reflect(TypeBuilder<Record>& t) { t.Field("m_n", &Record::m_n); }
};

// Reads a file of its own while it binds, as the game's installer reads the gift schedule.
class FileInstaller : public Component, public IInstaller {
public:
    std::string m_file;
    static void Reflect(TypeBuilder<FileInstaller>& t) { t.Field("m_file", &FileInstaller::m_file); }
    // The message contains m_file, so it also shows that the fields were filled in before the
    // bindings were installed.
    void InstallBindings(Container&) override { throw ContentException(m_file + ": cannot read it (no such file)"); }
};

// The strings are the names a scene writes under "type", and they come back in error messages.
// Renaming one means changing the JSON and the expected texts with it.
ENGINE_REGISTER_COMPONENT(FileInstaller, "test.FileInstaller")
ENGINE_REGISTER_COMPONENT(Target, "test.Target")
ENGINE_REGISTER_COMPONENT(Greeter, "test.Greeter")
ENGINE_REGISTER_COMPONENT(Holder, "test.Holder")
ENGINE_REGISTER_COMPONENT(Consumer, "test.Consumer")
ENGINE_REGISTER_STRUCT(Record, "test.LoaderRecord")

}  // namespace loader_test

namespace {

using namespace loader_test;

class SceneLoaderTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so world and scene start empty; only the
    // static log needs clearing by hand.
    void SetUp() override {
        Calls::log.clear();
        scene = world.Scenes().CreateScene("test");
    }

    // The label stands in for a file path and opens the error messages. Expected texts that begin
    // with "scene.json" rely on this default.
    void Load(const std::string& json, const std::string& label = "scene.json") { SceneLoader::LoadFromText(world, *scene, json, label); }

    // Returns the first component of type T on an object with that name. An object that has the
    // name but no T is passed over and the search goes on; null means no match, so callers check
    // before they dereference.
    template <typename T>
    T* Find(const std::string& name) {
        for (GameObject* go : world.AllGameObjects())
            if (go->Name() == name)
                if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    GameObject* FindObject(const std::string& name) {
        for (GameObject* go : world.AllGameObjects())
            if (go->Name() == name) return go;
        return nullptr;
    }

    World world;
    // Owned by the world; the fixture only borrows it and never deletes it.
    Scene* scene = nullptr;
};

TEST_F(SceneLoaderTest, BuildsHierarchyTransformsAndFlags) {
    Load(R"({ "objects": [
        { "id": "root", "name": "Root", "tag": "Level",
          "transform": { "position": [1, 2, 3], "rotation": 90, "scale": [2, 3] },
          "components": [ { "type": "test.Target", "fields": { "m_value": 4 } },
                          { "type": "test.Target", "enabled": false } ],
          "children": [
            { "id": "child", "transform": { "position": [10, 0], "rotation": [0, 0, 45], "scale": 0.5 },
              "children": [ { "name": "Leaf", "active": false, "components": [ { "type": "test.Target" } ] } ] } ] },
        { "_comment": "an unnamed object" } ] })");

    GameObject* root = FindObject("Root");
    GameObject* child = FindObject("child");  // the id names an object without a name
    GameObject* leaf = FindObject("Leaf");
    ASSERT_TRUE(root && child && leaf);
    EXPECT_EQ(root->GetScene(), scene);
    EXPECT_EQ(root->Tag(), "Level");
    EXPECT_EQ(child->ParentObject(), root);
    EXPECT_EQ(leaf->ParentObject(), child);
    // Root and the unnamed object are the two roots; child and Leaf hang below Root and do not
    // count here.
    EXPECT_EQ(scene->GetRootGameObjects().size(), 2u);
    // With neither a name nor an id in the file, the object gets the default name "GameObject".
    EXPECT_EQ(scene->GetRootGameObjects()[1]->Name(), "GameObject");

    Transform* rt = root->GetTransform();
    EXPECT_EQ(rt->LocalPosition(), Vector3(1, 2, 3));
    // A single number as rotation turns about z, so 90 means the same as [0, 0, 90]; the child
    // below uses the long form.
    EXPECT_NEAR(rt->LocalEulerAngles().z, 90.0f, 1e-3f);
    // Two numbers leave z at its neutral value: 1 for a scale, as here, and 0 for a position, as
    // in the child's [10, 0].
    EXPECT_EQ(rt->LocalScale(), Vector3(2, 3, 1));
    Transform* ct = child->GetTransform();
    EXPECT_EQ(ct->LocalPosition(), Vector3(10, 0, 0));  // local: set without keeping world position
    EXPECT_NEAR(ct->LocalEulerAngles().z, 45.0f, 1e-3f);
    // One number as scale applies to x, y and z alike, unlike the two-number form, which leaves z
    // at 1.
    EXPECT_EQ(ct->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    auto targets = root->GetComponents<Target>();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->m_value, 4);
    EXPECT_TRUE(targets[0]->Enabled());
    EXPECT_FALSE(targets[1]->Enabled());
    EXPECT_FALSE(leaf->ActiveSelf());
    // Awake runs for active objects (disabled components included); the inactive leaf waits.
    EXPECT_EQ(Calls::log, (std::vector<std::string>{"Awake Root", "Awake Root"}));
}

// The holder comes first in the file and names ids that are defined further down, so references
// can only be resolved once the objects and components of the file exist.
TEST_F(SceneLoaderTest, ReferencesResolveWithinTheFileBeforeAwake) {
    Load(R"({ "objects": [
        { "id": "holder", "components": [ { "type": "test.Holder", "fields": {
            "m_object": "later",
            "m_target": "t2",
            "m_byObject": "later",
            "m_greeter": "greeterObject",
            "m_transform": "later",
            "m_targets": ["t2", "later", null],
            "m_none": null,
            "m_offset": {"x": 1, "y": 2} } } ] },
        { "id": "later", "name": "Later", "components": [
            { "type": "test.Target", "id": "t1", "fields": { "m_value": 1 } },
            { "type": "test.Target", "id": "t2", "fields": { "m_value": 2 } } ] },
        { "id": "greeterObject", "components": [ { "type": "test.Greeter", "fields": { "m_greeting": "hi", "m_value": 9 } } ] } ] })");

    auto* h = Find<Holder>("holder");
    ASSERT_NE(h, nullptr);
    GameObject* later = FindObject("Later");
    auto laterTargets = later->GetComponents<Target>();
    EXPECT_EQ(h->m_object.Get(), later);
    // "t2" is the id of a component and picks exactly that one, although t1 is the first Target on
    // the same object.
    EXPECT_EQ(h->m_target.Get(), laterTargets[1]);
    EXPECT_EQ(h->m_byObject.Get(), laterTargets[0]);  // an object id means its first Target
    ASSERT_TRUE(h->m_greeter);
    EXPECT_EQ(h->m_greeter->Greet(), "hi");
    EXPECT_EQ(Find<Greeter>("greeterObject")->m_value, 9);  // a base field
    EXPECT_EQ(h->m_transform.Get(), later->GetTransform());
    // The null entry keeps its place in the list: three entries in the file give three elements,
    // the last of them empty.
    ASSERT_EQ(h->m_targets.size(), 3u);
    EXPECT_EQ(h->m_targets[0].Get(), laterTargets[1]);
    EXPECT_EQ(h->m_targets[1].Get(), laterTargets[0]);
    EXPECT_FALSE(h->m_targets[2]);
    EXPECT_FALSE(h->m_none);
    // A vector can also be written as an object with named parts; z is absent from the file and
    // becomes 0.
    EXPECT_EQ(h->m_offset, Vector3(1, 2, 0));

    // The holder wakes first (execution order -10) and still sees the later object's data.
    ASSERT_FALSE(Calls::log.empty());
    EXPECT_EQ(Calls::log.front(), "Awake holder");
    // 2 is the m_value of t2. Being able to read it here means that the fields of later objects
    // were filled before the first Awake.
    EXPECT_EQ(h->seenValue, 2);
    EXPECT_EQ(h->seenObject, "Later");
}

TEST_F(SceneLoaderTest, EventWiringCallsMethodsWithTheRightArgument) {
    Load(R"({ "objects": [
        { "id": "button", "components": [ { "type": "test.Holder", "fields": {
            "m_onPing": [ { "target": "t", "method": "Ping" },
                          { "target": "t", "method": "Take", "argument": 7 },
                          { "target": "door", "method": "Say", "argument": "open" },
                          { "target": "door", "component": "test.Greeter", "method": "Ping" } ],
            "m_onValue": [ { "target": "t", "method": "Take" }, { "target": "t", "method": "Ping" } ],
            "m_onToggle": [ { "target": "door", "method": "SetActive" } ],
            "m_onText": [ { "target": "t", "method": "Say" } ] } } ] },
        { "id": "door", "name": "Door", "components": [ { "type": "test.Target", "id": "t" }, { "type": "test.Greeter" } ] } ] })");

    auto* h = Find<Holder>("button");
    GameObject* door = FindObject("Door");
    ASSERT_TRUE(h && door);
    // Greeter derives from Target, so the list holds both components; the plain Target is declared
    // first in the file and therefore has index 0.
    Target* t = door->GetComponents<Target>()[0];
    auto* greeter = door->GetComponent<Greeter>();

    // The four entries run in file order. Take gets the fixed argument 7 from the file, since this
    // event passes none, and the fourth entry names test.Greeter, so its Ping goes there and not
    // to t.
    h->m_onPing.Raise();
    // "Say" on the object picks its first component with that method.
    EXPECT_EQ(t->calls, (std::vector<std::string>{"Ping", "Take 7", "Say open"}));
    EXPECT_EQ(greeter->calls, std::vector<std::string>{"Ping"});

    t->calls.clear();
    // Take has no fixed argument and receives the event's 42. Ping takes no parameter, so the
    // value is dropped for it.
    h->m_onValue.Raise(42);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"Take 42", "Ping"}));
    h->m_onText.Raise("hey");
    EXPECT_EQ(t->calls.back(), "Say hey");

    // SetActive belongs to the game object and not to a component; the target is an object id, and
    // the event's bool is passed straight to it.
    h->m_onToggle.Raise(false);
    EXPECT_FALSE(door->ActiveSelf());
    h->m_onToggle.Raise(true);
    EXPECT_TRUE(door->ActiveSelf());

    // A destroyed target is skipped, not called.
    world.DestroyImmediate(door);
    // There is nothing left to compare: t and greeter pointed into the destroyed door and must not
    // be read any more. The check is that both calls return.
    h->m_onPing.Raise();
    h->m_onValue.Raise(1);
}

// The consumer stands before the greeter in the file. It still gets "hello", because the bindings
// are published for the whole scene before any component is injected.
TEST_F(SceneLoaderTest, BindingsPublishComponentsAsSceneServicesBeforeInject) {
    Load(R"({ "objects": [
        { "id": "user", "components": [ { "type": "test.Consumer" } ] },
        { "id": "root", "components": [ { "type": "test.Target" }, { "type": "test.Greeter", "id": "g", "fields": { "m_greeting": "hello" } } ] } ],
      "bindings": [ { "component": "g", "as": ["test.IGreeter"] } ] })");

    auto* consumer = Find<Consumer>("user");
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(consumer->greeting, "hello");
    EXPECT_TRUE(consumer->awakeHadGreeting);

    auto service = world.GetContainer().Resolve<IGreeter>();
    // IGreeter is the second base of Greeter, so its part of the object can lie at another
    // address; the cast yields the pointer the container should hand out.
    EXPECT_EQ(service.get(), static_cast<IGreeter*>(Find<Greeter>("root")));

    // The service goes with its component.
    world.DestroyImmediate(FindObject("root"));
    EXPECT_EQ(world.GetContainer().TryResolve<IGreeter>(), nullptr);
}

// The first file's component is alive in the same world and scene when b.json is read, so only the
// rule that ids belong to one file makes the lookup fail.
TEST_F(SceneLoaderTest, ReferencesNeverReachIntoAnotherFile) {
    Load(R"({ "objects": [ { "id": "shared", "components": [ { "type": "test.Target", "id": "sharedTarget" } ] } ] })", "a.json");
    try {
        Load(R"({ "objects": [ { "id": "h", "components": [ { "type": "test.Holder", "fields": { "m_target": "sharedTarget" } } ] } ] })",
             "b.json");
        FAIL() << "the reference resolved across files";
    } catch (const ContentException& e) {
        // The object has no name, so its id appears twice: once in place of the name and once in
        // parentheses.
        EXPECT_STREQ(e.what(), "b.json: object \"h\" (id h), component test.Holder, field m_target: no object or component with id \"sharedTarget\" in this file");
    }
    // The same id may appear again in another file.
    EXPECT_NO_THROW(Load(R"({ "objects": [ { "id": "shared" } ] })", "c.json"));
}

TEST_F(SceneLoaderTest, BadDataFailsWithAMessageNamingFileObjectAndFieldAndLeavesNothing) {
    // Each scene creates objects before its fault, so a half-way load would show.
    const std::string player = R"({ "id": "player", "name": "Player", "components": [ { "type": "test.Target", "id": "t1" } ] })";
    // Puts the valid player object first, then the faulty part, then the bindings if there are
    // some. Cases can therefore refer to "player" and "t1", or clash with them.
    auto sceneWith = [&](const std::string& more, const std::string& bindings = "") {
        return "{ \"objects\": [ " + player + ", " + more + " ]" + (bindings.empty() ? "" : ", \"bindings\": " + bindings) + " }";
    };
    // Deliberately unclosed JSON: a case appends the fields object and then "} ] }", which closes
    // the component, the component list and the object.
    const std::string holder = R"({ "id": "h", "name": "H", "components": [ { "type": "test.Holder", "fields": )";
    // Pairs of scene text and the fragments its error has to contain. In the first case the column
    // counts from 1: four spaces, then { "name": "A", fill columns 5 to 18, a space is 19, and the
    // brace after the trailing comma is column 20.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}", {"scene.json: invalid JSON at line 3, column 20: syntax error"}},
        {sceneWith(R"({ "name": "B", "components": [ { "type": "Nope" } ] })"), {"scene.json: object \"B\": unknown component type \"Nope\""}},
        {sceneWith(R"({ "name": "B", "components": [ { "type": "test.LoaderRecord" } ] })"), {"object \"B\": \"test.LoaderRecord\" is not a component type"}},
        {sceneWith(R"({ "name": "B", "components": [ { "fields": {} } ] })"), {"object \"B\", components[0]: a component needs a \"type\""}},
        {sceneWith(R"({ "id": "b", "name": "B", "components": [ { "type": "test.Target", "fields": { "m_valu": 1 } } ] })"),
         {"scene.json: object \"B\" (id b), component test.Target, field m_valu: unknown field of test.Target"}},
        {sceneWith(holder + R"({ "m_offset": "far" } } ] })"),
         {"scene.json: object \"H\" (id h), component test.Holder, field m_offset: expected a vector [x, y, z], got \"far\""}},
        {sceneWith(holder + R"({ "m_target": "ghost" } } ] })"), {"field m_target: no object or component with id \"ghost\" in this file"}},
        {sceneWith(holder + R"({ "m_target": 5 } } ] })"), {"field m_target: expected an id or null, got 5"}},
        {sceneWith(holder + R"({ "m_targets": ["t1", "h"] } } ] })"), {"field m_targets[1]: object \"h\" has no component of type test.Target"}},
        {sceneWith(holder + R"({ "m_greeter": "t1" } } ] })"), {"field m_greeter: component \"t1\" (test.Target) is not a test.IGreeter"}},
        {sceneWith(holder + R"({ "m_object": "t1" } } ] })"), {"field m_object: \"t1\" is a component id; this field takes an object id"}},
        {sceneWith(R"({ "id": "player", "name": "Again" })"), {"scene.json: object \"Again\" (id player): duplicate id \"player\""}},
        {sceneWith(R"({ "name": "B", "components": [ { "type": "test.Target", "id": "player" } ] })"),
         {"object \"B\", component test.Target: duplicate id \"player\""}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "t1", "method": "Pong" } ] } } ] })"),
         {"component test.Holder, field m_onPing[0]: component \"t1\" (test.Target) has no method \"Pong\""}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "player", "method": "Pong" } ] } } ] })"),
         {"field m_onPing[0]: object \"player\" has no component with method \"Pong\""}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "player", "component": "test.Greeter", "method": "Ping" } ] } } ] })"),
         {"field m_onPing[0]: object \"player\" has no component test.Greeter"}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "nobody", "method": "Ping" } ] } } ] })"),
         {"field m_onPing[0]: no object or component with id \"nobody\" in this file"}},
        {sceneWith(holder + R"({ "m_onValue": [ { "target": "t1", "method": "Say" } ] } } ] })"),
         {"field m_onValue[0]: method \"Say\" takes string but the event passes int"}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "t1", "method": "Take" } ] } } ] })"),
         {"field m_onPing[0]: method \"Take\" takes int but the event passes no argument"}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "t1", "method": "Take", "argument": "x" } ] } } ] })"),
         {"field m_onPing[0].argument: expected an integer, got \"x\""}},
        {sceneWith(holder + R"({ "m_onPing": [ { "target": "t1", "method": "Ping", "argument": 1 } ] } } ] })"),
         {"field m_onPing[0]: method \"Ping\" takes no argument"}},
        {sceneWith(holder + R"({ "m_onPing": { "target": "t1", "method": "Ping" } } } ] })"), {"field m_onPing: expected a list"}},
        {sceneWith(R"({ "name": "B" })", R"([ { "component": "t1", "as": ["INope"] } ])"), {"scene.json: bindings[0]: unknown interface \"INope\""}},
        {sceneWith(R"({ "name": "B" })", R"([ { "component": "t1", "as": ["test.IGreeter"] } ])"),
         {"scene.json: bindings[0]: component \"t1\" (test.Target) does not implement test.IGreeter"}},
        {sceneWith(R"({ "name": "B", "components": [ { "type": "test.Greeter", "id": "g" } ] })",
               R"([ { "component": "g", "as": ["test.IGreeter"] }, { "component": "g", "as": "test.IGreeter" } ])"),
         {"bindings[1]: interface test.IGreeter is bound twice"}},
        {sceneWith(R"({ "name": "B", "compnents": [] })"), {"scene.json: object \"B\": unknown key \"compnents\""}},
        {sceneWith(R"({ "name": "B", "transform": { "position": "up" } })"),
         {"object \"B\", transform, field position: expected a vector [x, y, z], got \"up\""}},
        {sceneWith(R"({ "name": "B", "children": {} })"), {"object \"B\", field children: expected a list of objects"}},
        {sceneWith(R"({ "name": "B", "active": "yes" })"), {"object \"B\", field active: expected true or false"}},
        {R"({ "objects": {} })", {"scene.json: objects: expected a list of objects"}},
        {R"([])", {"scene.json: expected a scene object"}},
    };

    // Something that existed before the loads, so the comparison also notices a clean-up that
    // removes too much and not just one that removes too little.
    GameObject* keeper = world.CreateGameObject("Keeper", scene);
    world.Tick();
    const auto before = world.AllGameObjects();
    for (auto& [json, fragments] : cases) {
        Calls::log.clear();
        try {
            Load(json);
            // ADD_FAILURE records the failure and carries on, so one bad case does not hide the
            // ones after it; FAIL would leave the test here.
            ADD_FAILURE() << "no error for " << json;
        } catch (const ContentException& e) {
            for (auto& f : fragments) EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << "message: " << e.what();
        }
        EXPECT_EQ(world.AllGameObjects(), before) << json;
        // Matters most for the case that binds test.IGreeter twice: its first binding is valid,
        // yet it must not stay published when the second one fails.
        EXPECT_FALSE(world.GetContainer().HasBinding<IGreeter>()) << json;
        // A frame after the failure brings out work that was only postponed, such as an Awake or a
        // destruction still waiting in a queue.
        world.Tick();
        EXPECT_TRUE(Calls::log.empty()) << json;  // neither Awake nor OnDestroy of the aborted objects
    }
    EXPECT_EQ(keeper->GetScene(), scene);
}

TEST_F(SceneLoaderTest, LoadsFilesAndNamesThemRelativeToTheContentFolder) {
    const std::filesystem::path fixtures = GAME_FIXTURES_DIR;
    // The content root is set on Content and not on the world, so it would carry over into later
    // tests; it is put back before the final comparison.
    const auto savedRoot = Content::Root();
    Content::SetRoot(fixtures);
    // The path passed in is the full one; the expected messages further down show it relative to
    // the root, starting at "scenes/".
    SceneLoader::Load(world, *scene, fixtures / "scenes" / "loader_basic.json");
    auto* h = Find<Holder>("Button");
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->m_target);
    EXPECT_EQ(h->m_target->m_value, 3);
    h->m_onPing.Raise();
    EXPECT_EQ(h->m_target->calls, std::vector<std::string>{"Ping"});

    // Collects both messages for one comparison at the end. If either load went through without an
    // error, its line would be absent and the comparison would fail, so the try blocks need no
    // failure call of their own.
    std::string message;
    try {
        SceneLoader::Load(world, *scene, fixtures / "scenes" / "loader_bad_color.json");
    } catch (const ContentException& e) {
        message = e.what();
    }
    try {
        SceneLoader::Load(world, *scene, fixtures / "scenes" / "missing.json");
    } catch (const ContentException& e) {
        message += "\n" + std::string(e.what());
    }
    Content::SetRoot(savedRoot);
    EXPECT_EQ(message,
              "scenes/loader_bad_color.json: object \"Player\" (id player), component test.Greeter, field m_value: expected an integer, got \"red\"\n"
              "scenes/missing.json: cannot read the scene file");
}

// Found by fuzzing the main scene: an installer naming a file that is not there
// failed the activation with an InvalidOperationException past the loader. It
// is the scene's content: a content error naming the scene and the file.
TEST_F(SceneLoaderTest, AnInstallerFailingOnItsContentIsAContentErrorOfTheScene) {
    const char* text = R"({"objects": [{"id": "Services", "components": [
        {"type": "test.FileInstaller", "id": "installer", "fields": {"m_file": "gifts/none.json"}}]}]})";
    try {
        SceneLoader::LoadFromText(world, *scene, text, "scenes/main.json");
        ADD_FAILURE() << "the scene loaded";
    } catch (const ContentException& e) {
        // The message is put together from three parts: the scene label, the object and component
        // whose InstallBindings failed, and the installer's own text, unchanged after "failed: ".
        EXPECT_EQ(std::string(e.what()),
                  "scenes/main.json: InstallBindings of Services/FileInstaller failed: gifts/none.json: cannot read it (no such file)");
    }
    EXPECT_TRUE(world.AllGameObjects().empty());
}

// Damaged files end in an error naming the file, never in a crash or an abort.
TEST_F(SceneLoaderTest, DamagedFilesFailCleanlyNamingTheFile) {
    const std::filesystem::path damaged = std::filesystem::path(GAME_FIXTURES_DIR) / "damaged";
    // The messages are fragments looked up with find, since the full text also contains the path
    // or the place in the scene.
    const std::pair<const char*, const char*> cases[] = {
        {"scene-1e400.json", "scene-1e400.json: invalid JSON: number overflow parsing '1e400'"},
        {"scene-nested-101.json", "field children: objects nest deeper than 100 levels"},
    };
    for (auto [file, message] : cases) {
        try {
            SceneLoader::Load(world, *scene, damaged / file);
            ADD_FAILURE() << file << " was accepted";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(world.AllGameObjects().empty());

    // 200,000 levels (3 MB, too large for a fixture) stop at the nesting bound of the text.
    std::string deep = "{\"objects\":[";
    // Each round opens two levels, the object and its list, and adds 13 characters; the closing
    // loop adds 2 more, which gives the 3 MB.
    for (int i = 0; i < 200000; ++i) deep += "{\"children\":[";
    deep += "{}";
    for (int i = 0; i < 200000; ++i) deep += "]}";
    deep += "]}";
    try {
        Load(deep, "deep.json");
        ADD_FAILURE() << "200,000 levels were accepted";
    } catch (const ContentException& e) {
        // The opening {"objects":[ takes 12 characters and 2 levels. 255 children bring it to 2 +
        // 2 * 255 = 512 levels and 12 + 255 * 13 = 3327 characters, so the next brace, at column
        // 3328, is one level too many.
        EXPECT_STREQ(e.what(), "deep.json: invalid JSON at line 1, column 3328: nested deeper than 512 levels");
    }

    // The bound itself loads: 100 objects, each the child of the one before.
    std::string hundred = "{\"name\":\"Leaf\"}";
    // 99 wrappers around the leaf make 100 objects. In the text that is 2 + 2 * 99 + 1 = 201
    // levels, well below 512, so the bound on objects is the one being tested.
    for (int i = 1; i < 100; ++i) hundred = "{\"children\":[" + hundred + "]}";
    Load("{\"objects\":[" + hundred + "]}");
    ASSERT_NE(FindObject("Leaf"), nullptr);
    int depth = 0;
    // Counts the leaf itself and then each parent up to the root, whose Parent() is null: 1 + 99 =
    // 100.
    for (Transform* t = FindObject("Leaf")->GetTransform(); t; t = t->Parent()) ++depth;
    EXPECT_EQ(depth, 100);
}

}  // namespace
