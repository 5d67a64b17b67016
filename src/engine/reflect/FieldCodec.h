#pragma once
// How each kind of field is read from scene data. ReadValue<T> picks the kind
// from the C++ type; class types that are none of the known kinds are records
// registered with ENGINE_REGISTER_STRUCT and are looked up at load time.
//
//   bool, integers, float, double     JSON booleans and numbers (integers range-checked)
//   std::string                       a string
//   enums                             a registered name ("Left") or one of its integer values
//   Vector2, Vector3                  [x, y] / [x, y, z] or {"x": .., "y": .., "z": ..}
//   Color                             [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB", "#RRGGBBAA"
//   Quaternion                        Euler degrees [x, y, z], or a number (about z)
//   AssetKey                          a key string, or null for none
//   std::vector<T>                    a list of T
//   Ref<GameObject>                   an object id in the same file, or null
//   Ref<T>                            a component id, or an object id (its first T), or null
//   Event<> / Event<A>                a list of {"target", "method"[, "component"][, "argument"]}
//   records                           an object of the record's fields
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Component;
class GameObject;

namespace reflect_detail {

bool ReadBool(const Json& j, const ReadContext& ctx);
int64_t ReadInteger(const Json& j, const ReadContext& ctx);
double ReadNumber(const Json& j, const ReadContext& ctx);
std::string ReadString(const Json& j, const ReadContext& ctx);
Vector2 ReadVector2(const Json& j, const ReadContext& ctx);
Vector3 ReadVector3(const Json& j, const ReadContext& ctx);
Color ReadColor(const Json& j, const ReadContext& ctx);
Quaternion ReadQuaternion(const Json& j, const ReadContext& ctx);
int64_t ReadEnumValue(std::type_index type, const Json& j, const ReadContext& ctx);
[[noreturn]] void IntegerOutOfRange(int64_t value, std::type_index type, const ReadContext& ctx);
// Reads the fields of a registered record (or component) `type` from a JSON object.
void ReadRecord(std::type_index type, void* self, const Json& j, const ReadContext& ctx);

// Reference resolution, run after all objects of the file exist.
GameObject* ResolveObject(const std::string& id, const ReadContext& ctx);
// The component with this id, or the first one on the object with this id, for
// which `cast` is not null; returns cast's result.
void* ResolveComponent(const std::string& id, std::type_index wanted, void* (*cast)(Component*), const ReadContext& ctx);

// One event wiring entry checked against an event passing `eventArg` (none for Event<>).
struct EventTarget {
    Component* target = nullptr;
    std::function<void(Component*, const void*)> invoke;
    int arity = 0;
    std::shared_ptr<void> fixedArg;  // the entry's "argument", when given
};
EventTarget ResolveEventTarget(const Json& entry, std::optional<std::type_index> eventArg, const ReadContext& ctx);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
struct IsEvent : std::false_type {};
template <typename... A>
struct IsEvent<Event<A...>> : std::true_type {};

template <typename T>
void* CastTo(Component* c) {
    return static_cast<void*>(dynamic_cast<T*>(c));
}

}  // namespace reflect_detail

template <typename T>
void ReadValue(T& out, const Json& j, const ReadContext& ctx);

namespace reflect_detail {

template <typename T>
void ReadRef(Ref<T>& out, const Json& j, const ReadContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return;
    }
    if (!j.is_string()) ctx.Expected(std::is_same_v<T, GameObject> ? "an object id or null" : "an id or null", j);
    ctx.Ids();  // rejects references where none are allowed, at read time
    std::string id = j.get<std::string>();
    ctx.Defer([&out, id, ctx] {
        if constexpr (std::is_same_v<T, GameObject>) {
            out.Reset(ResolveObject(id, ctx));
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> fields need a component type or an interface with virtual functions");
            out.Reset(static_cast<T*>(ResolveComponent(id, typeid(T), &CastTo<T>, ctx)));
        }
    });
}

// Queues one wiring per entry; `subscribe` gets the checked target.
void ReadEventEntries(const Json& j, std::optional<std::type_index> eventArg, const ReadContext& ctx,
                      std::function<void(const EventTarget&)> subscribe);

inline void ReadEvent(Event<>& event, const Json& j, const ReadContext& ctx) {
    ReadEventEntries(j, std::nullopt, ctx, [&event](const EventTarget& t) {
        event.Subscribe([target = Ref<Component>(t.target), invoke = t.invoke, fixed = t.fixedArg] {
            if (Component* c = target.Get()) invoke(c, fixed.get());
        });
    });
}

template <typename A>
void ReadEvent(Event<A>& event, const Json& j, const ReadContext& ctx) {
    ReadEventEntries(j, std::type_index(typeid(std::decay_t<A>)), ctx, [&event](const EventTarget& t) {
        event.Subscribe([target = Ref<Component>(t.target), invoke = t.invoke, fixed = t.fixedArg, arity = t.arity](A a) {
            Component* c = target.Get();
            if (!c) return;
            const void* arg = fixed ? fixed.get() : (arity ? static_cast<const void*>(std::addressof(a)) : nullptr);
            invoke(c, arg);
        });
    });
}

template <typename... A>
void ReadEvent(Event<A...>&, const Json&, const ReadContext&) {
    static_assert(sizeof...(A) <= 1, "scene data wires events with no argument or one");
}

}  // namespace reflect_detail

template <typename T>
void ReadValue(T& out, const Json& j, const ReadContext& ctx) {
    using namespace reflect_detail;
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(j, ctx);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = ReadInteger(j, ctx);
        if (!std::in_range<T>(v)) IntegerOutOfRange(v, typeid(T), ctx);
        out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadNumber(j, ctx));
    } else if constexpr (std::is_enum_v<T>) {
        int64_t v = ReadEnumValue(typeid(T), j, ctx);
        using U = std::underlying_type_t<T>;
        if (!std::in_range<U>(v)) IntegerOutOfRange(v, typeid(T), ctx);
        out = static_cast<T>(static_cast<U>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = ReadString(j, ctx);
    } else if constexpr (std::is_same_v<T, AssetKey>) {
        out = j.is_null() ? AssetKey() : AssetKey(ReadString(j, ctx));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        out = ReadVector2(j, ctx);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        out = ReadVector3(j, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = ReadColor(j, ctx);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        out = ReadQuaternion(j, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ctx.Expected("a list", j);
        out.clear();
        out.resize(j.size());  // sized first: deferred references keep pointers to the elements
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                ReadValue(b, j[i], ctx.Index(i));
                out[i] = b;
            } else {
                ReadValue(out[i], j[i], ctx.Index(i));
            }
        }
    } else if constexpr (IsRef<T>::value) {
        ReadRef(out, j, ctx);
    } else if constexpr (IsEvent<T>::value) {
        ReadEvent(out, j, ctx);
    } else if constexpr (std::is_class_v<T>) {
        ReadRecord(typeid(T), static_cast<void*>(&out), j, ctx);
    } else {
        static_assert(!sizeof(T*), "this field type cannot be set from scene data");
    }
}

// True when values of T can come from scene data (fixed event arguments use this).
template <typename T>
constexpr bool IsReadableV = !std::is_pointer_v<T> && !std::is_reference_v<T> && std::is_default_constructible_v<T> &&
                             (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_class_v<T>) &&
                             !reflect_detail::IsEvent<T>::value;

}  // namespace engine
