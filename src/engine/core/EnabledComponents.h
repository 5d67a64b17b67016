#pragma once
// The enabled components of one type in a World, as a frame system of that
// world (`world.System<EnabledComponents<Camera>>()`): how the presenter finds
// the cameras and renderers to draw without a static list of live objects.
// Weak references, so a component torn down without OnDisable reads as gone.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class World;

template <typename T>
class EnabledComponents {
public:
    explicit EnabledComponents(World&) {}

    // Kept in the order of `less` (enable order when it says nothing).
    template <typename Less>
    void Add(T* component, Less less) {
        Remove(component);
        auto at = std::upper_bound(items_.begin(), items_.end(), component,
                                   [&](T* c, const Ref<T>& r) { return less(c, r.Get()); });
        items_.insert(at, Ref<T>(component));
    }
    void Add(T* component) {
        Add(component, [](T*, T*) { return false; });
    }
    void Remove(T* component) {
        std::erase_if(items_, [component](const Ref<T>& r) { return !r || r.Get() == component; });
    }
    // The ones still alive, active and enabled.
    std::vector<T*> Active() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const auto& r : items_)
            if (T* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
        return out;
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
