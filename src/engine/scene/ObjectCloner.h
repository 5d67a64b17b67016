#pragma once
// Cloning objects from templates (prefabs, list items).
//
// The clone copies the original's name, tag, active flag, transform (and
// rect transform), children, and every component registered for scene data
// with its registered field values; references (Ref fields) that point into
// the original's subtree are pointed at the matching clones, others are kept.
// Components not registered for scene data are not copied (a warning names
// them). Scene-wired event handlers are not copied: they point at the
// template's targets; wire the clone in code.
//
// The clone goes under `parent` (in the parent's scene; without a parent in
// the original's scene). worldPositionStays false keeps the local position,
// rotation and scale (a list item at the template's local place); true keeps
// the world ones. Its lifecycle runs as for objects loaded from a scene: all
// of it exists (fields and references set) before any Awake or OnEnable.
#include <type_traits>

#include "engine/core/GameObject.h"

namespace engine {

class Transform;

class ObjectCloner {
public:
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
};

inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return ObjectCloner::Instantiate(original, parent, worldPositionStays);
}

// Clones the component's object; returns the clone's component of the same type.
template <typename T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) return nullptr;
    GameObject* clone = ObjectCloner::Instantiate(original->GetGameObject(), parent, worldPositionStays);
    return clone ? clone->GetComponent<T>() : nullptr;
}

}  // namespace engine
