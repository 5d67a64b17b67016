#pragma once
// Registering types for scene data.
//
// In the component's header:
//     static void Reflect(engine::TypeBuilder<MyComponent>& t);   // (engine/reflect/ReflectFwd.h declares TypeBuilder)
// In its .cpp, at namespace scope:
//     ENGINE_REGISTER_COMPONENT(MyComponent, "MyComponent")
//     void MyComponent::Reflect(engine::TypeBuilder<MyComponent>& t) {
//         t.Field("m_speed", &MyComponent::m_speed)
//          .Field("m_target", &MyComponent::m_target)
//          .Method("OnClick", &MyComponent::OnClick)
//          .Implements<IFoo>("IFoo");
//     }
// Records (plain structs used as field values) register the same way with
// ENGINE_REGISTER_STRUCT(MyRecord, "MyRecord"), enumerations with
//     ENGINE_REGISTER_ENUM(MyEnum, {{"A", MyEnum::A}, {"B", MyEnum::B}})
// A derived type lists its own fields and calls t.Base<BaseType>() to inherit
// those of a registered base.
//
// Registration runs from static initialisers (our libraries are linked whole
// so that they run); a clashing name or type stops the program at start-up,
// naming both types. A missing registration is found at start-up too: the
// players build every shipped scene once without running it
// (SceneManager::CheckBuildList), and a test does the same for the content.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace reflect_detail {

template <typename T>
void RunReflect(TypeInfo& info, TypeRegistry& registry) {
    TypeBuilder<T> builder(info, registry);
    if constexpr (requires { &T::Reflect; }) T::Reflect(builder);
}

template <typename T>
TypeInfo& RegisterComponent(const char* name, TypeRegistry& registry) {
    static_assert(std::is_base_of_v<Component, T>, "ENGINE_REGISTER_COMPONENT needs a Component type");
    static_assert(std::is_default_constructible_v<T>, "scene components need a default constructor");
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.kind = TypeInfo::Kind::Component;
    info.executionOrder = detail::ExecutionOrderOf<T>();
    info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    info.fromComponent = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
    TypeInfo& added = registry.Add(std::move(info));
    RunReflect<T>(added, registry);
    return added;
}

template <typename T>
TypeInfo& RegisterStruct(const char* name, TypeRegistry& registry) {
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Component, T>, "ENGINE_REGISTER_STRUCT is for plain records");
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.kind = TypeInfo::Kind::Record;
    if constexpr (std::is_default_constructible_v<T>)
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    TypeInfo& added = registry.Add(std::move(info));
    RunReflect<T>(added, registry);
    return added;
}

template <typename E>
void RegisterEnum(const char* name, std::initializer_list<std::pair<const char*, E>> values, TypeRegistry& registry) {
    static_assert(std::is_enum_v<E>, "ENGINE_REGISTER_ENUM needs an enumeration");
    EnumInfo info;
    info.name = name;
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int64_t>(v));
    registry.AddEnum(typeid(E), std::move(info));
}

// Static initialisers cannot report errors; a clash is a programming error that must not go unnoticed.
template <typename F>
bool RegisterAtStartup(const char* what, F&& registration) {
    try {
        registration();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Registering %s for scene data failed: %s\n", what, e.what());
        std::abort();
    }
    return true;
}

}  // namespace reflect_detail
}  // namespace engine

#define ENGINE_REFLECT_CONCAT_(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_(a, b)
#define ENGINE_REFLECT_UNIQUE(prefix) ENGINE_REFLECT_CONCAT(prefix, __COUNTER__)

#define ENGINE_REGISTER_COMPONENT(Type, Name)                                                         \
    [[maybe_unused]] static const bool ENGINE_REFLECT_UNIQUE(engineRegisteredComponent_) =              \
        ::engine::reflect_detail::RegisterAtStartup(#Type, [] {                                       \
            ::engine::reflect_detail::RegisterComponent<Type>(Name, ::engine::TypeRegistry::Global()); \
        });

#define ENGINE_REGISTER_STRUCT(Type, Name)                                                         \
    [[maybe_unused]] static const bool ENGINE_REFLECT_UNIQUE(engineRegisteredStruct_) =              \
        ::engine::reflect_detail::RegisterAtStartup(#Type, [] {                                    \
            ::engine::reflect_detail::RegisterStruct<Type>(Name, ::engine::TypeRegistry::Global()); \
        });

#define ENGINE_REGISTER_ENUM(Type, ...)                                                                  \
    [[maybe_unused]] static const bool ENGINE_REFLECT_UNIQUE(engineRegisteredEnum_) =                    \
        ::engine::reflect_detail::RegisterAtStartup(#Type, [] {                                          \
            ::engine::reflect_detail::RegisterEnum<Type>(#Type, __VA_ARGS__, ::engine::TypeRegistry::Global()); \
        });
