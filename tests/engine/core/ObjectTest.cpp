/*
 * Checks the object model of a World: Ref handles that read empty once their target is destroyed,
 * Transform placement and hierarchy, and the World's clock, focus events, phases and teardown.
 * Tests make a local World, which becomes World::Current, and static calls such as Time::DeltaTime
 * and GameObject::Find then work without being given one. A second World at the same time throws,
 * so tests that need two give the first its own scope. Object::Destroy is deferred to the end of a
 * Tick, which is why Refs are checked on both sides of one.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"

using namespace engine;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
// Is both a Component and an IGreeter, so a Ref can be taken through an interface that does not
// itself derive from Component.
struct Greeter : Component, IGreeter {
    int Greet() override { return 7; }
};

TEST(RefTest, ReadsEmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    World world;
    auto* go = world.CreateGameObject("a");
    auto* g = go->AddComponent<Greeter>();
    Ref<GameObject> objectRef = go;
    Ref<Greeter> componentRef = g;
    Ref<IGreeter> interfaceRef = static_cast<IGreeter*>(g);
    // A Ref converts to a Ref of a base type, and the copy must go empty together with the one it
    // came from.
    Ref<Component> baseRef = componentRef;
    EXPECT_TRUE(objectRef && componentRef && interfaceRef && baseRef);
    EXPECT_EQ(interfaceRef->Greet(), 7);

    Object::Destroy(go);
    EXPECT_TRUE(objectRef) << "Destroy is deferred";
    world.Tick();
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_TRUE(interfaceRef == nullptr);
    EXPECT_EQ(baseRef.Get(), nullptr);
    EXPECT_TRUE(world.AllGameObjects().empty());
}

TEST(RefTest, AComponentKeptAliveAsAServiceForgetsItsDestroyedObject) {
    // A scene publishes components as services through shared pointers; one kept
    // past the unload must not point at its freed object.
    World world;
    auto* g = world.CreateGameObject("a")->AddComponent<Greeter>();
    // This constructor shares ownership with the component's own shared pointer while exposing it
    // as an IGreeter. As long as service lives, so does the component, which is why g may still be
    // read after its object is destroyed.
    std::shared_ptr<IGreeter> service(std::static_pointer_cast<Greeter>(g->shared_from_this()), g);
    world.DestroyImmediate(g->GetGameObject());
    world.Tick();
    EXPECT_EQ(g->GetGameObject(), nullptr);
    EXPECT_EQ(g->GetTransform(), nullptr);
    EXPECT_FALSE(g->IsActiveAndEnabled());
    EXPECT_EQ(service->Greet(), 7);
}

TEST(RefTest, DefaultAndNullRefsAreEmptyAndEqual) {
    Ref<GameObject> a;
    Ref<GameObject> b = nullptr;
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(a == b);
}

TEST(TransformTest, WorldPositionRotationAndScaleComposeThroughParents) {
    World world;
    auto* parent = world.CreateGameObject("parent")->GetTransform();
    auto* child = world.CreateGameObject("child")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 0, 0});
    // The parent scales the local (1, 0, 0) to (2, 0, 0), turns it by 90 degrees about z to (0, 2,
    // 0) and moves it to (10, 2, 0).
    Vector3 p = child->Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->EulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(child->LossyScale().x, 2, 1e-5);

    // Re-parenting with worldPositionStays keeps the world placement.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().y, 2, 1e-4);
    // Without a parent, local and world position are the same, so the local x goes from 1 to 10.
    EXPECT_NEAR(child->LocalPosition().x, 10, 1e-4);

    child->SetParent(parent, true);
    EXPECT_NEAR(child->Position().x, 10, 1e-4);
    EXPECT_NEAR(child->Position().y, 2, 1e-4);
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-4);
    // Going back through the parent, the world origin is (-10, 0, 0) from it, turns to (0, 10, 0)
    // and is halved to (0, 5, 0), so both sides have a local x near 0.
    EXPECT_NEAR(parent->InverseTransformPoint({0, 0, 0}).x, child->LocalPosition().x, 1e-4);
}

TEST(TransformTest, FindByPathAndSiblingOrder) {
    World world;
    auto* root = world.CreateGameObject("Root")->GetTransform();
    auto* body = world.CreateGameObject("Body")->GetTransform();
    auto* head = world.CreateGameObject("Head")->GetTransform();
    auto* arm = world.CreateGameObject("Arm")->GetTransform();
    body->SetParent(root);
    head->SetParent(body);
    arm->SetParent(body);
    EXPECT_EQ(root->Find("Body/Head"), head);
    EXPECT_EQ(root->Find("Body/Leg"), nullptr);
    EXPECT_EQ(root->Find("Head"), nullptr) << "paths start at direct children";
    // Arm was attached after Head, so it sits at index 1 until it is moved to the front.
    EXPECT_EQ(arm->GetSiblingIndex(), 1);
    arm->SetAsFirstSibling();
    EXPECT_EQ(body->GetChild(0), arm);
    EXPECT_TRUE(head->IsChildOf(root));
    head->SetParent(head);  // a loop is refused
    EXPECT_EQ(head->Parent(), body);
    EXPECT_EQ(GameObject::Find("Head"), head->GetGameObject());
    head->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("Head"), nullptr) << "Find sees active objects only";
}

TEST(TransformTest, DestroyingAParentDestroysItsChildren) {
    World world;
    auto* parent = world.CreateGameObject("parent");
    auto* child = world.CreateGameObject("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    Ref<GameObject> childRef = child;
    Object::Destroy(parent);
    world.Tick();
    EXPECT_FALSE(childRef);
}

TEST(WorldTest, WorldsCanBeMadeOneAfterAnotherButNotTwoAtOnce) {
    {
        World first;
        // Changes the time scale and the frame count, so that anything carried over would show in
        // the World made later.
        first.GetTimeState().timeScale = 0.5;
        first.Tick();
        EXPECT_EQ(World::Current(), &first);
        EXPECT_THROW(World second, InvalidOperationException);
    }
    EXPECT_EQ(World::Current(), nullptr);
    World again;
    EXPECT_EQ(again.GetTimeState().frameCount, 0u);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(WorldTest, TimeScaleScalesGameTimeButNotRealTime) {
    World world;
    world.Tick();
    Time::SetTimeScale(0.0f);
    // A Tick is 1/60 of a second here. At scale 0 a further second leaves game time at the first
    // frame's 1/60, while unscaled time reaches 1 + 1/60; at scale 2 a frame then counts as 2/60.
    world.RunFor(1.0);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0 + 1.0 / 60.0, 1e-6);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    Time::SetTimeScale(2.0f);
    world.Tick();
    EXPECT_NEAR(Time::DeltaTime(), 2.0 / 60.0, 1e-6);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRangeException);
}

TEST(WorldTest, FocusChangesAreRaisedOnce) {
    World world;
    std::vector<bool> seen;
    world.FocusChanged.Subscribe([&](bool f) { seen.push_back(f); });
    // The first call already raises a change, so a World starts out focused; the repeated false
    // raises nothing.
    world.SetFocus(false);
    world.SetFocus(false);
    world.SetFocus(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(WorldTest, RunUntilStopsAtTheConditionOrTheLimit) {
    World world;
    EXPECT_TRUE(world.RunUntil([] { return Time::FrameCount() == 5; }, 100));
    EXPECT_EQ(Time::FrameCount(), 5u);
    // The limit counts the frames of this call and not the total: three more frames after 5 end at
    // 8.
    EXPECT_FALSE(world.RunUntil([] { return false; }, 3));
    EXPECT_EQ(Time::FrameCount(), 8u);
}

struct PhaseProbe : IFrameSystem {
    explicit PhaseProbe(World& w) {
        // Signs up for each phase by casting 0 up to FramePhaseCount - 1, which needs the enum
        // values to run from zero without gaps.
        for (int p = 0; p < FramePhaseCount; ++p) w.RunInPhase(static_cast<FramePhase>(p), this);
    }
    std::vector<std::string> phases;
    void OnFrame(FramePhase phase) override { phases.push_back(ToString(phase)); }
};

TEST(WorldTest, OneTickRunsThePhasesInTheirOrder) {
    World world;
    auto& probe = world.System<PhaseProbe>();
    // The first request creates the system and later ones return the same instance; a second probe
    // would register itself for all phases again.
    EXPECT_EQ(&probe, &world.System<PhaseProbe>());
    world.Tick();
    EXPECT_EQ(probe.phases, (std::vector<std::string>{"Time", "SceneLoading", "Start", "Update", "Input", "Routines",
                                                      "Tweens", "Timelines", "Skeletons", "LateUpdate", "EndOfFrame",
                                                      "Present"}));
}

}  // namespace

namespace {

// These flags outlive the world, since the objects that set them are gone by the time the test can
// look.
bool systemAlive = false;
bool serviceSawSystem = false;

struct TeardownSystem {
    explicit TeardownSystem(engine::World&) { systemAlive = true; }
    ~TeardownSystem() { systemAlive = false; }
};
struct TeardownService {
    // Copies the flag at the moment of its own destruction, so it records true only if the system
    // is still there.
    ~TeardownService() { serviceSawSystem = systemAlive; }
};

TEST(WorldTest, ServicesGoBeforeTheSystemsTheyMayStillUse) {
    {
        engine::World world;
        world.System<TeardownSystem>();
        // The container is handed the only shared pointer, so the service's destructor runs when
        // the container lets go of it.
        world.GetContainer().BindInstance(std::make_shared<TeardownService>());
    }
    EXPECT_TRUE(serviceSawSystem) << "a service's destructor may still give assets back or kill its tweens";
    EXPECT_FALSE(systemAlive);
}

}  // namespace
