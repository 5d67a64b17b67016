/*
 * Numbers objects from 1 upward, moves them forward through the stages of destruction, and passes
 * destroy requests to a world.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}
Object::~Object() = default;

bool Object::MarkDestroyPending(PassKey<World>) {
    if (stage_ != Stage::Alive) return false;
    stage_ = Stage::DestroyPending;
    return true;
}

bool Object::BeginDestroy(PassKey<World>) {
    if (IsDestroying()) return false;
    stage_ = Stage::Destroying;
    return true;
}

void Object::Destroy(Object* object) {
    if (!object) return;
    World* world = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) world = go->GetWorld();
    else if (auto* c = dynamic_cast<Component*>(object)) world = c->GetGameObject() ? c->GetGameObject()->GetWorld() : nullptr;
    // A component that has lost its game object has no world of its own, so the current one takes
    // the request; with no world at all, nothing happens.
    if (!world) world = World::Current();
    if (world) world->Destroy(object);
}

}  // namespace engine
