/*
 * Turns member pointers into type-erased closures stored in a TypeInfo, so that code holding only
 * void* or Component* can set fields, call methods and obtain interfaces of T. The public calls
 * append to the TypeInfo given to the constructor and return the builder for chaining; Implements
 * also records the interface name in the registry. Method goes through AddMethod, which passes
 * one-argument methods on to AddArgument. Misuse that the types reveal, such as a member of an
 * unrelated class, stops the build through static_assert.
 */
#pragma once
// Declares what scene data may set and call on T; handed to T::Reflect once,
// at registration (see Reflect.h).
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/FieldCopy.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

template <typename T>
class TypeBuilder {
public:
    // Both are held by reference and must outlive the builder. The stored closures capture
    // neither, so they stay usable after the builder is gone.
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry) {}

    // A scene-settable field; C is T or one of its bases.
    template <typename C, typename M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to the type or a base of it");
        // self must point at a T even when the member belongs to a base C: the cast from void*
        // names T, and applying the member pointer then takes the step to C. The empty last
        // initialiser is copy, assigned below.
        info_.fields.push_back(FieldInfo{std::move(name), typeid(M), [member](void* self, const Json& value, const ReadContext& ctx) {
                                             T* obj = static_cast<T*>(self);
                                             ReadValue(obj->*member, value, ctx);
                                         },
                                         [member](void* self) -> void* { return static_cast<void*>(&(static_cast<T*>(self)->*member)); },
                                         {}});
        info_.fields.back().copy = [member](void* self, const void* source, const ObjectRemap& remap) {
            CopyFieldValue(static_cast<T*>(self)->*member, static_cast<const T*>(source)->*member, remap);
        };
        return *this;
    }

    // A method that scene events may call: no argument or one.
    template <typename C, typename R, typename... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
        // The wrapper discards the method's result, so the return type R is unrestricted.
        AddMethod<C, A...>(std::move(name), [method](C* self, auto&&... args) { (self->*method)(std::forward<decltype(args)>(args)...); });
        return *this;
    }
    template <typename C, typename R, typename... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...) const) {
        AddMethod<C, A...>(std::move(name), [method](C* self, auto&&... args) { (self->*method)(std::forward<decltype(args)>(args)...); });
        return *this;
    }

    // T can be published as the interface I by a scene's bindings.
    template <typename I>
    TypeBuilder& Implements(const std::string& interfaceName) {
        static_assert(std::is_base_of_v<I, T>, "Implements: the type must derive from the interface");
        static_assert(std::is_base_of_v<Component, T>, "Implements: only components are published as services");
        // Comes first because it throws on a clashing name or type, in which case info_ gets no
        // entry.
        registry_.AddInterface(typeid(I), interfaceName);
        info_.interfaces.push_back(InterfaceImpl{interfaceName, typeid(I), [](const std::shared_ptr<Component>& c) -> std::shared_ptr<void> {
                                                     auto self = std::dynamic_pointer_cast<T>(c);
                                                     if (!self) return nullptr;
                                                     return std::shared_ptr<I>(self, static_cast<I*>(self.get()));
                                                 }});
        return *this;
    }

    // Fields, methods and interfaces of the registered base B apply to T too.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base: B must be a base of the type");
        // A type has a single base here; a second call replaces the first.
        info_.base = std::type_index(typeid(B));
        // Goes through T so that the compiler applies the offset of B inside T.
        info_.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        return *this;
    }

private:
    template <typename C, typename... A, typename F>
    void AddMethod(std::string name, F call) {
        static_assert(std::is_base_of_v<Component, T>, "Method: only components have scene-callable methods");
        static_assert(std::is_base_of_v<C, T>, "Method: the method must belong to the type or a base of it");
        static_assert(sizeof...(A) <= 1, "Method: scene events call methods with no argument or one");
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            m.invoke = [call](Component* target, const void*) {
                // A null target or a component that is not a C gives null here, and the call is
                // skipped without an error.
                if (C* self = dynamic_cast<C*>(target)) call(self);
            };
        } else {
            AddArgument<C, A...>(m, call);
        }
        info_.methods.push_back(std::move(m));
    }

    template <typename C, typename A, typename F>
    void AddArgument(MethodInfo& m, F call) {
        using D = std::decay_t<A>;
        m.arity = 1;
        // For a method taking const std::string& this records std::string, and invoke then expects
        // arg to point at a std::string.
        m.argType = typeid(D);
        m.invoke = [call](Component* target, const void* arg) {
            C* self = dynamic_cast<C*>(target);
            if (!self || !arg) return;
            D copy = *static_cast<const D*>(arg);  // handlers may take the argument by non-const reference
            // The cast restores the declared parameter type, so a reference parameter binds to the
            // local copy; what the handler writes there does not reach the caller's value.
            call(self, static_cast<A>(copy));
        };
        // For other argument types readArg stays empty, which callers must test before using it.
        // The returned shared_ptr<void> still destroys the value as a D.
        if constexpr (IsReadableV<D> && std::is_copy_constructible_v<D>) {
            m.readArg = [](const Json& value, const ReadContext& ctx) -> std::shared_ptr<void> {
                auto v = std::make_shared<D>();
                ReadValue(*v, value, ctx);
                return v;
            };
        }
    }

    TypeInfo& info_;
    TypeRegistry& registry_;
};

}  // namespace engine
