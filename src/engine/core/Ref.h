#pragma once
// A weak reference to an Object (or to an interface an Object implements).
// It reads as empty once the object is destroyed, and compares equal to none.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, reads like a null pointer
    Ref(T* object) { Reset(object); }  // NOLINT: implicit from a live object
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : owner_(other.owner_), ptr_(other.ptr_) {}  // NOLINT

    void Reset(T* object = nullptr) {
        ptr_ = object;
        owner_.reset();
        if (object) {
            if constexpr (std::is_base_of_v<Object, T>) {
                owner_ = static_cast<const Object*>(object)->weak_from_this();
            } else {
                auto* asObject = dynamic_cast<const Object*>(object);
                if (asObject) owner_ = asObject->weak_from_this();
                else ptr_ = nullptr;
            }
        }
    }

    // The object, or nullptr when none or destroyed.
    T* Get() const {
        if (!ptr_) return nullptr;
        auto owner = owner_.lock();
        if (!owner || owner->IsDestroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    template <typename U>
    friend class Ref;
    std::weak_ptr<const Object> owner_;
    T* ptr_ = nullptr;
};

}  // namespace engine
