/*
 * Stores registered types, enumerations and interfaces and answers lookups by scene name or C++
 * type. The Add functions check for clashes before they insert, so a rejected registration leaves
 * the tables as they were. Lookups on a TypeInfo search its own entries first and then climb
 * through Base(), which asks the global registry. The Find functions report a miss with null or
 * nullopt instead of an exception.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"

namespace engine {

// Returns a pointer so that a found 0 differs from a miss. It points into values and is valid only
// while that vector is unchanged.
const int64_t* EnumInfo::ValueOf(std::string_view n) const {
    for (auto& [k, v] : values)
        if (k == n) return &v;
    return nullptr;
}

// When several names share a value, the one listed first wins.
const std::string* EnumInfo::NameOf(int64_t v) const {
    for (auto& [k, value] : values)
        if (value == v) return &k;
    return nullptr;
}

std::string EnumInfo::Names() const {
    std::string out;
    for (auto& [k, v] : values) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// Resolved at each call instead of being stored, so a derived type may be registered before its
// base. A base that is not registered looks the same as having none.
const TypeInfo* TypeInfo::Base() const { return base ? TypeRegistry::Global().Find(*base) : nullptr; }

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, void*& self) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    if (const TypeInfo* b = Base()) {
        // The step to the base works on a local copy, so a miss further up leaves the caller's
        // self untouched. A field declared two bases up moves self twice, once per level of
        // recursion. A null self stays null, which allows a lookup without an object.
        void* baseSelf = self ? toBase(self) : nullptr;
        if (const FieldInfo* f = b->FindField(fieldName, baseSelf)) {
            self = baseSelf;
            return f;
        }
    }
    return nullptr;
}

// Only names are compared: a method hides one of the same name in a base, and the first of two
// entries with one name wins. No pointer is adjusted, since invoke starts from a Component* and
// casts by itself.
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (auto& m : methods)
        if (m.name == methodName) return &m;
    const TypeInfo* b = Base();
    return b ? b->FindMethod(methodName) : nullptr;
}

const InterfaceImpl* TypeInfo::FindInterface(std::string_view interfaceName) const {
    for (auto& i : interfaces)
        if (i.name == interfaceName) return &i;
    const TypeInfo* b = Base();
    return b ? b->FindInterface(interfaceName) : nullptr;
}

bool TypeInfo::IsOrDerivesFrom(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t->name == typeName) return true;
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    // Built on first use, so static initialisers in different source files can register types in
    // whatever order they run.
    static TypeRegistry registry;
    return registry;
}

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The returned buffer is allocated with malloc, hence the copy and the free below. On failure
    // the mangled name is used.
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !text) return mangled;
    std::string out(text);
    std::free(text);
    return out;
}
}  // namespace

std::string DemangledName(const std::type_info& type) { return Demangle(type.name()); }

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (info.name.empty()) throw InvalidOperationException("Type " + Demangle(info.type.name()) + " is registered without a name");
    if (auto it = byName_.find(info.name); it != byName_.end())
        throw InvalidOperationException("Type name \"" + info.name + "\" is registered for both " +
                                        Demangle(it->second->type.name()) + " and " + Demangle(info.type.name()));
    if (byType_.count(info.type)) throw InvalidOperationException("Type " + Demangle(info.type.name()) + " is registered twice");
    // Held through unique_ptr so that its address stays fixed while types_ grows; both maps and
    // the returned reference depend on that.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    types_.push_back(std::move(owned));
    byName_.emplace(raw->name, raw);
    byType_.emplace(raw->type, raw);
    // The caller may go on filling the entry, but name and type must stay as they are because the
    // maps are keyed on them.
    return *raw;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    if (enums_.count(type)) throw InvalidOperationException("Enum " + Demangle(type.name()) + " is registered twice");
    enums_.emplace(type, std::move(info));
}

void TypeRegistry::AddInterface(std::type_index type, const std::string& name) {
    // Several types may implement one interface, so repeating the same name and type is accepted
    // and changes nothing. The same name with another type throws.
    if (auto it = interfaces_.find(name); it != interfaces_.end()) {
        if (it->second != type)
            throw InvalidOperationException("Interface name \"" + name + "\" is used for both " + Demangle(it->second.name()) +
                                            " and " + Demangle(type.name()));
        return;
    }
    // The opposite clash: one interface type under a second name.
    if (auto it = interfaceNames_.find(type); it != interfaceNames_.end() && it->second != name)
        throw InvalidOperationException("Interface " + Demangle(type.name()) + " is registered as both \"" + it->second +
                                        "\" and \"" + name + "\"");
    interfaces_.emplace(name, type);
    interfaceNames_.emplace(type, name);
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    // Points into the map; adding further enumerations does not move the entry.
    return it == enums_.end() ? nullptr : &it->second;
}

std::optional<std::type_index> TypeRegistry::FindInterface(std::string_view name) const {
    auto it = interfaces_.find(std::string(name));
    if (it == interfaces_.end()) return std::nullopt;
    return it->second;
}

// Uses the object's dynamic type and wants an exact match: an unregistered subclass of a
// registered component gives null.
const TypeInfo* TypeRegistry::FindComponentType(const Component& c) const { return Find(typeid(c)); }

std::string TypeRegistry::DisplayName(std::type_index type) const {
    if (const TypeInfo* t = Find(type)) return t->name;
    if (auto it = interfaceNames_.find(type); it != interfaceNames_.end()) return it->second;
    if (auto it = enums_.find(type); it != enums_.end()) return it->second.name;
    // Demangling would spell out the whole basic_string template.
    if (type == typeid(std::string)) return "string";
    return Demangle(type.name());
}

std::string RegisteredTypeName(const std::type_info& type) {
    const TypeInfo* t = TypeRegistry::Global().Find(type);
    return t ? t->name : std::string();
}

}  // namespace engine
