/*
 * Drives ComponentLifecycle by itself through inject, awake, enable, start and disable, then
 * checks real components inside a World. The boolean results say whether a step took effect, so a
 * repeated step gives false, while Awake or OnEnable out of turn throws. The last test records
 * lifecycle calls through a file-level pointer that is set before each World is made and cleared
 * once that World is gone.
 */
#include "engine/core/ComponentLifecycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(ComponentLifecycleTest, StepsApplyOnceAndInOrder) {
    ComponentLifecycle life;
    EXPECT_FALSE(life.Disable()) << "nothing to disable before an OnEnable";
    EXPECT_FALSE(life.MarkStarted()) << "Start waits for an OnEnable";
    EXPECT_TRUE(life.BeginInject());
    EXPECT_FALSE(life.BeginInject());
    EXPECT_TRUE(life.MarkAwake());
    EXPECT_FALSE(life.MarkAwake());
    EXPECT_TRUE(life.Enable());
    EXPECT_FALSE(life.Enable()) << "OnEnable twice without OnDisable";
    EXPECT_TRUE(life.MarkStarted());
    EXPECT_FALSE(life.MarkStarted());
    EXPECT_TRUE(life.Updates());
    EXPECT_TRUE(life.Disable());
    EXPECT_FALSE(life.Updates());
    // The result tells whether the flag changed: true to false gives true, and a second false
    // changes nothing.
    EXPECT_TRUE(life.SetEnabled(false));
    EXPECT_FALSE(life.SetEnabled(false));
    EXPECT_FALSE(life.Enable()) << "a disabled component is not enabled";
}

TEST(ComponentLifecycleTest, AStepBeforeTheOneItNeedsIsAFaultOfTheCaller) {
    // Each case gets a fresh lifecycle, and only its last call is out of turn; the comma operators
    // run the valid steps before it.
    const std::pair<const char*, std::function<void(ComponentLifecycle&)>> cases[] = {
        {"Awake before Inject", [](ComponentLifecycle& l) { l.MarkAwake(); }},
        {"OnEnable before Awake", [](ComponentLifecycle& l) { l.BeginInject(), l.Enable(); }},
        {"failing an Inject that did not run", [](ComponentLifecycle& l) { l.FailInject(); }},
        {"Awake after a failed Inject", [](ComponentLifecycle& l) { l.BeginInject(), l.FailInject(), l.MarkAwake(); }},
    };
    for (const auto& [name, act] : cases) {
        ComponentLifecycle life;
        EXPECT_THROW(act(life), InvalidOperationException) << name;
    }
}

// After FailInject the flag reads false and cannot be turned on; after MarkPartOfObject it reads
// true and cannot be turned off. Both refusals return false and do not throw.
TEST(ComponentLifecycleTest, AFailedInjectOrATransformKeepsTheEnabledFlag) {
    ComponentLifecycle failed;
    failed.BeginInject();
    failed.FailInject();
    EXPECT_FALSE(failed.Enabled());
    EXPECT_FALSE(failed.SetEnabled(true));
    EXPECT_FALSE(failed.Enabled());

    ComponentLifecycle transform;
    transform.MarkPartOfObject();
    EXPECT_FALSE(transform.SetEnabled(false));
    EXPECT_TRUE(transform.Enabled());
}

// Counted writes through this without a null check, so it must point at a list for as long as a
// World holding one lives.
std::vector<std::string>* calls = nullptr;

struct Counted : Component {
    void Awake() override { calls->push_back("Awake"); }
    void OnEnable() override { calls->push_back("OnEnable"); }
    void Update() override { calls->push_back("Update"); }
    void OnDestroy() override { calls->push_back("OnDestroy"); }
};

// A component that goes without any lifecycle call must also leave the
// world's lists before it is freed; later frames would read freed memory
// (the sanitizer build reports it).
TEST(ComponentLifecycleTest, AComponentThatGoesWithoutCallsLeavesNothingBehindForLaterFrames) {
    const std::pair<const char*, std::function<void(World&)>> cases[] = {
        {"added to an object destroyed earlier in the frame",
         [](World& world) {
             GameObject* go = world.CreateGameObject("gone");
             // The pointer is used again below, so this case relies on the object staying
             // allocated past DestroyImmediate.
             world.DestroyImmediate(go);
             go->AddComponent<Counted>();
         }},
        {"added to a live object in an aborted batch",
         [](World& world) {
             GameObject* go = world.CreateGameObject("kept");
             // Abort drops the pending activation, so the component gets no Awake, and therefore
             // no OnDestroy either when the world goes.
             World::ActivationBatch batch(world);
             go->AddComponent<Counted>();
             batch.Abort();
         }},
    };
    for (const auto& [name, act] : cases) {
        std::vector<std::string> seen;
        calls = &seen;
        {
            // The world ends inside this block while calls still points at seen, so calls made
            // during teardown are recorded too.
            World world;
            act(world);
            world.Tick();
            world.Tick();
            world.Tick();
        }
        calls = nullptr;
        EXPECT_TRUE(seen.empty()) << name;
    }
}

}  // namespace
