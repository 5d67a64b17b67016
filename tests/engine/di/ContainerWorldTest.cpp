#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/IInstaller.h"

namespace {

using engine::Container;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct Greeter : IGreeter {
    static inline int made = 0;
    Greeter() { ++made; }
    std::string Greet() const override { return "hello"; }
};

class NeedsGreeter : public engine::Component {
public:
    void Inject(Container& c) override { greeter = c.Resolve<IGreeter>(); }
    std::shared_ptr<IGreeter> greeter;
    std::string heardInAwake;
    int enables = 0, updates = 0;

protected:
    void Awake() override { heardInAwake = greeter ? greeter->Greet() : "nobody"; }
    void OnEnable() override { ++enables; }
    void Update() override { ++updates; }
};

// Binds the greeter as an eager service, the way a scene's installer does.
class GreeterInstaller : public engine::Component, public engine::IInstaller {
public:
    void InstallBindings(Container& c) override { c.BindSelfAndInterfaces<Greeter, IGreeter>().NonLazy(); }
};

TEST(ContainerWorld, ComponentsGetTheirServicesBeforeAwake) {
    Greeter::made = 0;
    {
        // Bound straight into the world's container.
        engine::World world;
        world.GetContainer().BindInterfacesTo<Greeter, IGreeter>();
        auto* component = world.CreateGameObject("x")->AddComponent<NeedsGreeter>();
        EXPECT_EQ(component->heardInAwake, "hello");
        EXPECT_EQ(Greeter::made, 1);
    }
    {
        // Bound by an installer created in the same batch, after the component
        // that needs the service: installers and eager services come first.
        engine::World world;
        NeedsGreeter* component = nullptr;
        {
            engine::World::ActivationBatch batch(world);
            auto* object = world.CreateGameObject("y");
            component = object->AddComponent<NeedsGreeter>();
            object->AddComponent<GreeterInstaller>();
            EXPECT_EQ(Greeter::made, 1);
            batch.Commit();
        }
        EXPECT_EQ(Greeter::made, 2) << "the eager service was created at commit";
        EXPECT_EQ(component->heardInAwake, "hello");
        EXPECT_EQ(component->greeter, world.GetContainer().Resolve<IGreeter>());
    }
}

// An installer that throws (a broken content file it reads) leaves the
// services incomplete: nothing of the batch wakes, and the caller (a scene
// load) fails with the installer's error instead of running on without them.
class BrokenInstaller : public engine::Component, public engine::IInstaller {
public:
    void InstallBindings(Container&) override { throw engine::ContentException("pages/book.json: not valid JSON"); }
};

TEST(ContainerWorld, AFailingInstallerFailsTheWholeBatch) {
    engine::World world;
    world.GetContainer().BindInterfacesTo<Greeter, IGreeter>();
    engine::World::ActivationBatch batch(world);
    auto* object = world.CreateGameObject("services");
    auto* component = object->AddComponent<NeedsGreeter>();
    object->AddComponent<BrokenInstaller>();
    try {
        batch.Commit();
        FAIL() << "the commit passed";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "InstallBindings of services/BrokenInstaller failed: pages/book.json: not valid JSON");
    }
    EXPECT_TRUE(world.AllGameObjects().empty()) << "the batch's objects are gone";
    (void)component;
}

TEST(ContainerWorld, AComponentWhoseInjectFailsGetsNoLifecycleCalls) {
    engine::World world;  // nothing bound: Resolve<IGreeter> throws
    for (bool inBatch : {false, true}) {
        NeedsGreeter* component = nullptr;
        {
            engine::World::ActivationBatch batch(world);
            component = world.CreateGameObject("x")->AddComponent<NeedsGreeter>();
            if (inBatch) batch.Commit();
        }
        if (!inBatch) component = world.CreateGameObject("y")->AddComponent<NeedsGreeter>();
        world.Tick();
        component->SetEnabled(true);
        world.Tick();
        EXPECT_EQ(component->heardInAwake, "") << "no Awake with null services (batch: " << inBatch << ")";
        EXPECT_EQ(component->enables, 0);
        EXPECT_EQ(component->updates, 0);
        EXPECT_FALSE(component->IsActiveAndEnabled());
    }
}

}  // namespace
