/*
 * Creates and finds objects through the current world, switches them on and off, and keeps their
 * components. An object is active in the hierarchy only while it and all its ancestors have their
 * own flag set, so SetActive calls the world only when that combined state changes. Parent and
 * children are read through the cached Transform; without one an object has neither.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Only a finished destruction hides a component: one whose destruction is still pending turns up
// in the GetComponent family.
bool GameObject::IsLive(const Component* c) { return !c->IsDestroyed(); }

GameObject::GameObject(PassKey<World>, World* world, Scene* scene, std::string name)
    : world_(world), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // A component may outlive its object (held as a service); it must not point at freed memory.
    for (auto& c : components_) c->ForgetGameObject(PassKey<GameObject>{});
}

GameObject* GameObject::Create(std::string name) {
    World* world = World::Current();
    if (!world) throw InvalidOperationException("GameObject::Create needs a World");
    return world->CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    if (!world) return nullptr;
    for (GameObject* go : world->AllGameObjects())
        if (go->Name() == name && go->ActiveInHierarchy()) return go;
    return nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || IsDestroyed()) return;
    bool parentActive = !ParentObject() || ParentObject()->ActiveInHierarchy();
    // Under an inactive parent the object stays inactive either way, so only the flag is stored;
    // it counts once the parent is active.
    if (!parentActive) {
        activeSelf_ = active;
        return;
    }
    if (active) {
        activeSelf_ = true;
        world_->Activate(this, {});
    } else {
        activeSelf_ = false;  // OnDisable already sees the object inactive
        world_->Deactivate(this, {});
    }
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> component, int executionOrder) {
    Component* raw = component.get();
    // The links to the owner and to the cached Transform are made before the world registers the
    // component, so registration finds both in place.
    raw->AttachTo(this, executionOrder, PassKey<GameObject>{});
    components_.push_back(std::move(component));
    if (auto* t = dynamic_cast<Transform*>(raw))
        if (!transform_) transform_ = t;
    world_->RegisterComponent(raw, {});
    return raw;
}

std::shared_ptr<Component> GameObject::DetachComponent(Component* component, PassKey<World>) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    // Moving the pointer out first keeps the component alive across the erase, until the caller
    // lets go of it.
    std::shared_ptr<Component> detached = std::move(*it);
    components_.erase(it);
    return detached;
}

// The result is a copy, so a caller may reparent children while looping over it.
std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    if (!transform_) return out;
    out.reserve(transform_->Children().size());
    for (Transform* t : transform_->Children()) out.push_back(t->GetGameObject());
    return out;
}

GameObject* GameObject::ParentObject() const {
    return transform_ && transform_->Parent() ? transform_->Parent()->GetGameObject() : nullptr;
}

}  // namespace engine
