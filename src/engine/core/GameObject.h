/*
 * Declares a named node that owns its components and offers typed lookups over them. AddComponent
 * builds a component and passes it to AddComponentInstance, which puts it in the list; the lookups
 * scan that list with dynamic_cast, and the child and parent variants repeat the scan along the
 * hierarchy. They return raw pointers, so ownership stays with the object. Creation, detaching and
 * changes of scene take a PassKey<World>, which leaves those steps to the world.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PassKey.h"

namespace engine {

class Component;
class Transform;
class Scene;
class World;

namespace detail {
// Reads ExecutionOrder from the component type when it has one and gives 0 otherwise, so a type
// opts in just by declaring the member.
template <typename T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) return T::ExecutionOrder;
    else return 0;
}
}  // namespace detail

class GameObject final : public Object {
public:
    // Creates an active object in the world's active scene (use World::CreateGameObject for a given scene).
    static GameObject* Create(std::string name = "GameObject");
    // The first active object with this name in any loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    World* GetWorld() const { return world_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // This is the list itself, not a copy: adding or detaching a component while looping over it
    // invalidates the iterators.
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    // Adds an already constructed component (the scene loader and AddComponent use this).
    Component* AddComponentInstance(std::shared_ptr<Component> component, int executionOrder);
    // Hierarchy shortcuts usable without Transform.h.
    std::vector<GameObject*> ChildObjects() const;
    GameObject* ParentObject() const;

    // --- for the world ----------------------------------------------------------
    // Game objects are made by World::CreateGameObject.
    GameObject(PassKey<World>, World* world, Scene* scene, std::string name);
    // Hands the component over (its owning pointer) once it is destroyed.
    std::shared_ptr<Component> DetachComponent(Component* component, PassKey<World>);
    // Changes the record of this one object; its children keep theirs until they are set too.
    void SetScene(Scene* scene, PassKey<World>) { scene_ = scene; }

private:
    // For the templates above, which must not need Component's definition.
    static bool IsLive(const Component* c);

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Points at a component held in components_: the first Transform added, and null before that.
    Transform* transform_ = nullptr;
    // Kept in the order of adding, which decides which of several matches GetComponent returns.
    std::vector<std::shared_ptr<Component>> components_;
};


template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // The order is read from T here because AddComponentInstance sees only a Component pointer.
    AddComponentInstance(std::move(component), detail::ExecutionOrderOf<T>());
    return raw;
}

// The match is by dynamic_cast, so T may also be a base class or an interface. The earliest added
// match wins.
template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (IsLive(c.get()))
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (IsLive(c.get()))
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Searches depth first, this object before its children. The activity test repeats at each level,
// so without includeInactive an inactive child hides its whole subtree.
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : ChildObjects())
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Uses the same order and pruning as the single search: two matches here and one on a child give a
// list of three, with the child's last.
template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (GameObject* child : ChildObjects()) {
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// Starts at this object rather than at its parent, and finds components on inactive objects too.
template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
