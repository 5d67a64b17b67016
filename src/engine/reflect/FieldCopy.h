#pragma once
// Copying a registered field's value from one object to another (cloning
// objects). References are passed through `remap`, which turns an object of
// the original subtree into its clone (and returns anything else unchanged).
// Scene-wired events are not copied: their handlers call the original's
// targets.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {

using ObjectRemap = std::function<Object*(Object*)>;

namespace field_copy_detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
struct IsEvent : std::false_type {};
template <typename... A>
struct IsEvent<Event<A...>> : std::true_type {};
}  // namespace field_copy_detail

template <typename M>
void CopyFieldValue(M& destination, const M& source, const ObjectRemap& remap) {
    if constexpr (field_copy_detail::IsEvent<M>::value) {
        (void)destination, (void)source, (void)remap;
    } else if constexpr (field_copy_detail::IsRef<M>::value) {
        auto* target = source.Get();
        Object* object = nullptr;
        if (target) {
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<decltype(target)>>>)
                object = const_cast<Object*>(static_cast<const Object*>(target));
            else
                object = const_cast<Object*>(dynamic_cast<const Object*>(target));
        }
        Object* mapped = object ? remap(object) : nullptr;
        using Target = std::remove_pointer_t<decltype(target)>;
        destination = M(mapped ? dynamic_cast<Target*>(mapped) : nullptr);
    } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
        if constexpr (field_copy_detail::IsRef<typename M::value_type>::value) {
            destination.clear();
            for (const auto& item : source) {
                typename M::value_type copy;
                CopyFieldValue(copy, item, remap);
                destination.push_back(copy);
            }
        } else if constexpr (std::is_copy_assignable_v<M>) {
            destination = source;
        }
    } else if constexpr (std::is_copy_assignable_v<M>) {
        destination = source;
    }
}

}  // namespace engine
