/*
 * Runs components through whole frames of a World and compares the exact sequence of lifecycle
 * calls they record. Probe writes tagged lines into the fixture's Recorder through the file-level
 * rec pointer, and several tests clear the recorder after their setup frames so that only the
 * calls under test remain. Much depends on timing: Awake and OnEnable run as soon as a component
 * is added to an active object, Start waits for a Tick, and Object::Destroy takes effect at the
 * end of one. The later tests change the hierarchy, add components or start routines from inside
 * OnDisable and OnDestroy.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::Recorder;

namespace {

// Set in SetUp and null again after TearDown. Probe does not check it, so a World holding one has
// to end before TearDown, as a World local to the test body does.
Recorder* rec = nullptr;

// Records each call as the tag plus the method name, so tag E gives E.Update. The tag is read at
// the time of the call: one set after AddComponent on an active object comes too late for Awake
// and OnEnable, which are already recorded under P.
class Probe : public Component {
public:
    std::string tag = "P";
    void Awake() override { rec->Add(tag + ".Awake"); }
    void OnEnable() override { rec->Add(tag + ".OnEnable"); }
    void Start() override { rec->Add(tag + ".Start"); }
    void Update() override { rec->Add(tag + ".Update"); }
    void LateUpdate() override { rec->Add(tag + ".LateUpdate"); }
    void OnDisable() override { rec->Add(tag + ".OnDisable"); }
    void OnDestroy() override { rec->Add(tag + ".OnDestroy"); }
};

class Early : public Probe {
public:
    // Lower values run first. Probe declares no order of its own and runs between this -100 and
    // the 50 of Late.
    static constexpr int ExecutionOrder = -100;
};

class Late : public Probe {
public:
    static constexpr int ExecutionOrder = 50;
};

class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the total shows whether Update is called again after it has
        // thrown.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { rec = &recorder; }
    void TearDown() override { rec = nullptr; }
    Recorder recorder;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
    World world;
    auto* p = world.CreateGameObject("a")->AddComponent<Probe>();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    world.Tick();
    world.Tick();
    // Two ticks give one Start but two pairs of Update and LateUpdate.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate",
                                                        "P.Update", "P.LateUpdate"}));
    recorder.Clear();
    Object::Destroy(p->GetGameObject());
    EXPECT_TRUE(recorder.lines.empty()) << "destruction waits for the end of the frame";
    world.Tick();
    // The object still gets a full Update and LateUpdate in the frame that destroys it, and
    // OnDisable comes before OnDestroy.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Update", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    World world;
    auto* go = world.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    world.Tick();
    EXPECT_TRUE(recorder.lines.empty());
    go->SetActive(true);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    // Switching off and on before the first frame gives a paired OnDisable and OnEnable but no
    // second Awake, and Start is still owed exactly once.
    go->SetActive(false);
    go->SetActive(true);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.OnDisable", "P.OnEnable", "P.Start",
                                                        "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledOrStarted) {
    World world;
    auto* go = world.CreateGameObject("a");
    // The object is switched off first so that the component can be disabled before any OnEnable
    // has run on it.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    go->SetActive(true);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake"}));
    // Enabling brings the missing OnEnable at once or in the next Tick, and Start follows in that
    // Tick; Awake is not repeated.
    p->SetEnabled(true);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndUpdatesStop) {
    World world;
    auto* parent = world.CreateGameObject("parent");
    auto* child = world.CreateGameObject("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* p = child->AddComponent<Probe>();
    world.Tick();
    recorder.Clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag stays set; only the state combined with its ancestors turns false, and
    // that is what stops the updates.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(p->IsActiveAndEnabled());
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.OnDisable"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlyTypesFirst) {
    World world;
    auto* a = world.CreateGameObject("a");
    // The components are added in the reverse of the expected order, so plain insertion order
    // could not pass.
    a->AddComponent<Late>()->tag = "L";
    a->AddComponent<Probe>()->tag = "D";
    a->AddComponent<Early>()->tag = "E";
    world.Tick();
    std::vector<std::string> updates;
    // The dot in the suffix matters: L.LateUpdate ends with Update but not with .Update, so it is
    // left out.
    for (auto& l : recorder.lines)
        if (l.ends_with(".Update")) updates.push_back(l);
    EXPECT_EQ(updates, (std::vector<std::string>{"E.Update", "D.Update", "L.Update"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedWithObjectAndComponentAndTheGameGoesOn) {
    ScopedLogCapture log;
    World world;
    auto* t = world.CreateGameObject("Hero")->AddComponent<Thrower>();
    auto* p = world.CreateGameObject("b")->AddComponent<Probe>();
    world.Tick();
    world.Tick();
    // Two ticks give two calls, so a throw does not disable the component. The probe's count of
    // two below shows that the other object's Update also runs in both frames.
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Update of Hero/Thrower threw: boom"));
    EXPECT_TRUE(p->IsActiveAndEnabled());
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "P.Update"), 2);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    World world;
    auto* go = world.CreateGameObject("a");
    auto* p = go->AddComponent<Probe>();
    world.Tick();
    recorder.Clear();
    Object::Destroy(p);
    EXPECT_EQ(go->GetComponent<Probe>(), p) << "still there until the end of the frame";
    world.Tick();
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(go->IsDestroyed());
    // The component is updated once more in the frame that removes it, because Destroy only marks
    // it until that frame ends.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Update", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            // Update runs again in the second Tick, and without this flag it would add a second
            // probe there.
            spawned = true;
            GetGameObject()->AddComponent<Probe>();
        }
    };
    World world;
    world.CreateGameObject("a")->AddComponent<Spawner>();
    world.Tick();  // Spawner starts; its first Update adds the probe (Awake, OnEnable now)
    world.Tick();
    // Two ticks give the probe a single Update: the frame that added it ran only its Awake and
    // OnEnable.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectDeactivatedByItsOwnOnEnableWakesNothingMore) {
    struct Closer : Component {
        void OnEnable() override { GetGameObject()->SetActive(false); }
    };
    World world;
    auto* go = world.CreateGameObject("a");
    go->SetActive(false);
    // Closer goes in before the probe, so its OnEnable switches the object off while SetActive is
    // still working through the components. The probe must then get no Awake at all.
    go->AddComponent<Closer>();
    go->AddComponent<Probe>();
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(recorder.lines.empty()) << "the probe waits for the object to be active";
}

TEST_F(LifecycleTest, WorldTeardownDestroysEverythingOnce) {
    {
        World world;
        world.CreateGameObject("a")->AddComponent<Probe>();
        world.Tick();
        recorder.Clear();
    }
    // Leaving the block ended the world without another Tick, and that alone runs OnDisable and
    // then OnDestroy, once each.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.OnDisable", "P.OnDestroy"}));
}

// Tries to start a routine from OnDisable and OnDestroy, as code that "fades out
// on the way out" would; the routine records every resume.
class LateStarter : public Component {
public:
    int resumes = 0;
    bool startedOne = false;
    // The loop never ends, so a routine that did start would stay in RunningRoutineCount and add a
    // line at each resume. Both are checked by the test below.
    Routine Count() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
            if (rec) rec->Add("resumed");
        }
    }
    void OnDisable() override { startedOne |= static_cast<bool>(StartRoutine(Count())); }
    void OnDestroy() override { startedOne |= static_cast<bool>(StartRoutine(Count())); }
};

TEST_F(LifecycleTest, RoutinesCannotStartWhileTheirComponentIsBeingDisabledOrDestroyed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the case lambdas cannot capture; whatever they act on has
        // to come in through these parameters.
        void (*act)(World&, GameObject* parent, LateStarter*);
    };
    const Case cases[] = {
        {"deactivate the object", [](World&, GameObject*, LateStarter* s) { s->GetGameObject()->SetActive(false); }},
        {"deactivate the parent", [](World&, GameObject* parent, LateStarter*) { parent->SetActive(false); }},
        {"move under an inactive parent",
         [](World& w, GameObject*, LateStarter* s) {
             auto* off = w.CreateGameObject("off");
             off->SetActive(false);
             s->GetTransform()->SetParent(off->GetTransform());
         }},
        {"destroy the object", [](World&, GameObject*, LateStarter* s) { Object::Destroy(s->GetGameObject()); }},
        {"destroy the parent", [](World&, GameObject* parent, LateStarter*) { Object::Destroy(parent); }},
        {"destroy the component", [](World&, GameObject*, LateStarter* s) { Object::Destroy(s); }},
        {"destroy at once (scene unload)", [](World& w, GameObject* parent, LateStarter*) { w.DestroyImmediate(parent); }},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        World world;
        // The recorder belongs to the fixture and is shared by all cases, so it is emptied to keep
        // one case's lines from being blamed on the next.
        recorder.Clear();
        auto* parent = world.CreateGameObject("parent");
        auto* child = world.CreateGameObject("child");
        child->GetTransform()->SetParent(parent->GetTransform());
        auto* starter = child->AddComponent<LateStarter>();
        // The starter has to be fully started before the action, so that taking it down really
        // does run its OnDisable.
        world.Tick();
        c.act(world, parent, starter);
        // A deferred Destroy takes effect in the first of these ticks; the other two give a
        // leftover routine frames in which to resume and be noticed.
        for (int i = 0; i < 3; ++i) world.Tick();
        EXPECT_EQ(world.RunningRoutineCount(), 0u) << c.name;
        EXPECT_TRUE(recorder.lines.empty()) << c.name << ": a routine ran on a component that is gone or inactive";
    }
}

TEST_F(LifecycleTest, OnDisableSeesTheObjectInactive) {
    struct Looker : Component {
        void OnDisable() override { rec->Add(GetGameObject()->ActiveInHierarchy() ? "active" : "inactive"); }
    };
    World world;
    auto* parent = world.CreateGameObject("parent");
    auto* child = world.CreateGameObject("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->AddComponent<Looker>();
    child->AddComponent<Looker>();
    parent->SetActive(false);
    // Each component looks at its own object, so two inactive lines mean the new state already
    // holds by the time either OnDisable runs, for the child as well as for the parent.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"inactive", "inactive"}));
}

TEST_F(LifecycleTest, AComponentAddedToAnObjectBeingDestroyedGoesWithIt) {
    struct AddsOnDestroy : Component {
        // Points at a Ref in the test body, so the result can still be read after this component
        // is gone.
        Ref<Probe>* added = nullptr;
        void OnDestroy() override { *added = GetGameObject()->AddComponent<Probe>(); }
    };
    World world;
    Ref<Probe> added;
    auto* go = world.CreateGameObject("a");
    go->AddComponent<AddsOnDestroy>()->added = &added;
    world.Tick();
    Object::Destroy(go);
    // OnDestroy adds the probe during this Tick. The next one would run the probe's Start and
    // Update if it had slipped into the world's lists.
    world.Tick();
    world.Tick();
    EXPECT_TRUE(added == nullptr);
    EXPECT_TRUE(recorder.lines.empty()) << "no lifecycle calls on an object that is being destroyed";
    EXPECT_TRUE(world.AllGameObjects().empty());
}

TEST_F(LifecycleTest, TheHierarchyOfAnObjectBeingDestroyedCannotChange) {
    // Moving a dying child out to a live object, or a live object in under a dying
    // one, would leave a live transform pointing at a freed one.
    struct Mover : Component {
        Transform* outside = nullptr;
        bool moveSelfOut = true;
        void OnDestroy() override {
            // Both directions are tried: the dying child moving out under the keeper, and the
            // keeper moving in under the dying child.
            if (moveSelfOut) GetTransform()->SetParent(outside);
            else outside->SetParent(GetTransform());
        }
    };
    for (bool moveSelfOut : {true, false}) {
        ScopedLogCapture log;
        World world;
        auto* keeper = world.CreateGameObject("keeper");
        auto* parent = world.CreateGameObject("parent");
        auto* child = world.CreateGameObject("child");
        child->GetTransform()->SetParent(parent->GetTransform());
        auto* mover = child->AddComponent<Mover>();
        mover->outside = keeper->GetTransform();
        mover->moveSelfOut = moveSelfOut;
        Ref<GameObject> keeperRef = keeper;
        // Destroying the parent takes the child along, so Mover attempts its move from OnDestroy
        // while the tree is being taken down.
        Object::Destroy(parent);
        world.Tick();
        world.Tick();
        // This asserts because the next lines dereference keeper; had it been destroyed, they
        // would read a freed object. The Ref can tell, the raw pointer cannot.
        ASSERT_TRUE(keeperRef) << moveSelfOut;
        EXPECT_EQ(keeper->GetTransform()->ChildCount(), 0) << moveSelfOut;
        EXPECT_EQ(keeper->GetTransform()->Parent(), nullptr) << moveSelfOut;
        // Of the three objects only the keeper is left, so the refused move did not save the child
        // either.
        EXPECT_EQ(world.AllGameObjects().size(), 1u) << moveSelfOut;
        EXPECT_TRUE(log->Contains(LogLevel::Error, "being destroyed")) << moveSelfOut;
    }
}

TEST_F(LifecycleTest, EachObjectIsDestroyedOnceHoweverOftenItIsAskedFor) {
    struct Case {
        const char* name;
        void (*act)(GameObject* parent, GameObject* child);
    };
    const Case cases[] = {
        {"twice", [](GameObject* parent, GameObject*) { Object::Destroy(parent); Object::Destroy(parent); }},
        {"parent then child", [](GameObject* parent, GameObject* child) { Object::Destroy(parent); Object::Destroy(child); }},
        {"child then parent", [](GameObject* parent, GameObject* child) { Object::Destroy(child); Object::Destroy(parent); }},
        {"component then object",
         [](GameObject* parent, GameObject* child) {
             // The probe is asked to go by itself and then again as part of its parent's tree.
             Object::Destroy(child->GetComponent<Probe>());
             Object::Destroy(parent);
         }},
    };
    for (const Case& c : cases) {
        World world;
        auto* parent = world.CreateGameObject("parent");
        auto* child = world.CreateGameObject("child");
        child->GetTransform()->SetParent(parent->GetTransform());
        parent->AddComponent<Probe>()->tag = "parent";
        child->AddComponent<Probe>()->tag = "child";
        world.Tick();
        // Drops the Awake, OnEnable and update lines of the setup frame, leaving only what the
        // destruction brings.
        recorder.Clear();
        c.act(parent, child);
        world.Tick();
        // A second frame gives a request left over from the first the chance to run again and
        // spoil the counts.
        world.Tick();
        for (const char* who : {"parent", "child"}) {
            // An exact count of one catches a missing call as well as a doubled one.
            EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), std::string(who) + ".OnDestroy"), 1)
                << c.name << " " << who;
            EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), std::string(who) + ".OnDisable"), 1)
                << c.name << " " << who;
        }
        EXPECT_TRUE(world.AllGameObjects().empty()) << c.name;
    }
}

TEST_F(LifecycleTest, OnEnableAndOnDisableStayPairedAcrossActivationEnablingAndReparenting) {
    World world;
    auto* on = world.CreateGameObject("on");
    auto* off = world.CreateGameObject("off");
    off->SetActive(false);
    auto* go = world.CreateGameObject("go");
    auto* p = go->AddComponent<Probe>();
    // Each OnEnable adds one and each OnDisable takes one away, so the difference has to be 1
    // while the probe is active and enabled, and 0 otherwise. It is 1 - 0 after AddComponent, and
    // moving under the inactive object makes it 1 - 1.
    auto check = [&](const char* step) {
        long enables = std::count(recorder.lines.begin(), recorder.lines.end(), "P.OnEnable");
        long disables = std::count(recorder.lines.begin(), recorder.lines.end(), "P.OnDisable");
        EXPECT_EQ(enables - disables, p->IsActiveAndEnabled() ? 1 : 0) << step;
    };
    // The steps build on each other, so their order matters. Moving under the active object must
    // not enable the probe, which the step before disabled, and turning the parent back on must
    // not either, because by then go itself is off.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"under inactive", [&] { go->GetTransform()->SetParent(off->GetTransform()); }},
        {"disable while inactive", [&] { p->SetEnabled(false); }},
        {"under active", [&] { go->GetTransform()->SetParent(on->GetTransform()); }},
        {"enable", [&] { p->SetEnabled(true); }},
        {"parent off", [&] { on->SetActive(false); }},
        {"self off", [&] { go->SetActive(false); }},
        {"parent on", [&] { on->SetActive(true); }},
        {"self on", [&] { go->SetActive(true); }},
        {"to root", [&] { go->GetTransform()->SetParent(nullptr); }},
        {"under inactive again", [&] { go->GetTransform()->SetParent(off->GetTransform()); }},
        {"inactive parent turns on", [&] { off->SetActive(true); }},
    };
    for (auto& [name, step] : steps) {
        step();
        // Checked before the Tick, so the calls must come from the step itself and not from the
        // next frame.
        check(name);
        world.Tick();
    }
    // OnEnable runs at creation and again in the steps that enable the probe, turn go back on and
    // turn the inactive parent on, yet Start comes once. The first step runs before any frame, so
    // Start waits until the probe is enabled again.
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "P.Start"), 1);
}

}  // namespace
