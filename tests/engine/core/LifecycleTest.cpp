#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::Recorder;

namespace {

Recorder* rec = nullptr;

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
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate",
                                                        "P.Update", "P.LateUpdate"}));
    recorder.Clear();
    Object::Destroy(p->GetGameObject());
    EXPECT_TRUE(recorder.lines.empty()) << "destruction waits for the end of the frame";
    world.Tick();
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
    go->SetActive(false);
    go->SetActive(true);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.OnDisable", "P.OnEnable", "P.Start",
                                                        "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledOrStarted) {
    World world;
    auto* go = world.CreateGameObject("a");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    go->SetActive(true);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake"}));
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
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(p->IsActiveAndEnabled());
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.OnDisable"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlyTypesFirst) {
    World world;
    auto* a = world.CreateGameObject("a");
    a->AddComponent<Late>()->tag = "L";
    a->AddComponent<Probe>()->tag = "D";
    a->AddComponent<Early>()->tag = "E";
    world.Tick();
    std::vector<std::string> updates;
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
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Update", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GetGameObject()->AddComponent<Probe>();
        }
    };
    World world;
    world.CreateGameObject("a")->AddComponent<Spawner>();
    world.Tick();  // Spawner starts; its first Update adds the probe (Awake, OnEnable now)
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, WorldTeardownDestroysEverythingOnce) {
    {
        World world;
        world.CreateGameObject("a")->AddComponent<Probe>();
        world.Tick();
        recorder.Clear();
    }
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"P.OnDisable", "P.OnDestroy"}));
}

}  // namespace
