#pragma once
// What scene data may set and call on our types: the fields, methods and
// interfaces each registered component or record type exposes, and the names
// of registered enumerations. Filled once by static initialisers (see Reflect.h),
// read by the scene loader.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeName.h"

namespace engine {

class Component;
class Object;
class ReadContext;

// Scene files keep member order so that errors point at the first problem in the file.
using Json = nlohmann::ordered_json;

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Reads `value` into the field of `self` (a pointer to the declaring type).
    std::function<void(void* self, const Json& value, const ReadContext& ctx)> read;
    // The field inside `self` (typed by `type`), for code that writes values at run time (timeline field tracks).
    std::function<void*(void* self)> address;
    // Copies the field from `source` to `self` (both the declaring type), references remapped.
    std::function<void(void* self, const void* source, const std::function<Object*(Object*)>& remap)> copy;
};

struct MethodInfo {
    std::string name;
    int arity = 0;                               // 0 or 1
    std::type_index argType = typeid(void);      // decayed argument type when arity is 1
    // Calls the method on `target`; `arg` points at a value of argType (ignored when arity is 0).
    std::function<void(Component* target, const void* arg)> invoke;
    // Reads a fixed argument given in scene data; empty when argType cannot come from data.
    std::function<std::shared_ptr<void>(const Json& value, const ReadContext& ctx)> readArg;
};

struct InterfaceImpl {
    std::string name;
    std::type_index type = typeid(void);
    // An aliasing pointer to the interface subobject of `component`, null when it is not one.
    std::function<std::shared_ptr<void>(const std::shared_ptr<Component>& component)> cast;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;

    const int64_t* ValueOf(std::string_view n) const;
    const std::string* NameOf(int64_t v) const;
    std::string Names() const;  // "A, B, C" for messages
};

struct TypeInfo {
    enum class Kind { Component, Record };

    std::string name;  // the name in scene files
    std::type_index type = typeid(void);
    Kind kind = Kind::Record;
    int executionOrder = 0;
    std::function<std::shared_ptr<Component>()> create;  // components only
    std::function<void*(Component*)> fromComponent;       // components only: Component* -> this type
    std::function<std::shared_ptr<void>()> createRecord;  // default-constructible records only: a new value
    std::optional<std::type_index> base;                  // fields, methods and interfaces are inherited
    std::function<void*(void*)> toBase;

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<InterfaceImpl> interfaces;

    // Lookups that follow the base chain. `self` is adjusted to the declaring type.
    const FieldInfo* FindField(std::string_view fieldName, void*& self) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const InterfaceImpl* FindInterface(std::string_view interfaceName) const;
    // True when this type or one of its bases has the scene name `typeName`.
    bool IsOrDerivesFrom(std::string_view typeName) const;
    const TypeInfo* Base() const;
};

class TypeRegistry {
public:
    // The process-wide registry that the registration macros fill.
    static TypeRegistry& Global();

    // Registration; throws InvalidOperationException on a clashing name or type.
    TypeInfo& Add(TypeInfo info);
    void AddEnum(std::type_index type, EnumInfo info);
    void AddInterface(std::type_index type, const std::string& name);

    const TypeInfo* FindByName(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // The interface type registered under `name` (by some type's Implements).
    std::optional<std::type_index> FindInterface(std::string_view name) const;
    const TypeInfo* FindComponentType(const Component& c) const;

    // A readable name for messages: the registered name, else the demangled C++ name.
    std::string DisplayName(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::unordered_map<std::string, std::type_index> interfaces_;
    std::unordered_map<std::type_index, std::string> interfaceNames_;
};

// The demangled C++ name.
std::string DemangledName(const std::type_info& type);

}  // namespace engine
