/*
 * Turns JSON values into C++ values: each reader tests for the shapes it accepts and ends in
 * ctx.Expected or ctx.Fail for the rest. Both throw, so code after such a call relies on the check
 * having passed, and a reader may end in one without a return. ReadRecord hands each member to its
 * field's read function with a context extended by the key, which is how errors get their path.
 * Ids are not looked up while reading: ReadEventEntries only queues work with ctx.Defer, and the
 * Resolve functions need the objects to exist when they run.
 */
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::reflect_detail {

namespace {

// Both limits are inclusive: (2, 3) takes [1, 2] and [1, 2, 3], (2, 2) only pairs. The shape tests
// return false rather than throw, so a reader can try one form after another before it reports an
// error.
bool IsNumberArray(const Json& j, size_t minSize, size_t maxSize) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    return true;
}

// {"x": 1, "y": 2} style objects: only the named members, numbers, the required ones present.
bool IsNumberObject(const Json& j, std::initializer_list<const char*> required, std::initializer_list<const char*> optional) {
    if (!j.is_object()) return false;
    size_t known = 0;
    for (const char* k : required) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number()) return false;
        ++known;
    }
    for (const char* k : optional) {
        auto it = j.find(k);
        if (it == j.end()) continue;
        if (!it->is_number()) return false;
        ++known;
    }
    // Each listed member found was counted once, so a larger size means the object holds a name on
    // neither list. {"x": 1, "y": 2, "w": 3} read as a Vector2 gives known 2 against size 3 and is
    // refused.
    return known == j.size();
}

// Callers check the shape first; on a value that is not a number, get<float> would throw the JSON
// library's own error, without the field path.
float F(const Json& j) { return j.get<float>(); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string TypeLabel(std::type_index t) { return TypeRegistry::Global().DisplayName(t); }

// Falls back to the C++ type name, so a message can still name a component whose type is not
// registered.
std::string DescribeComponent(const Component* c) {
    const TypeInfo* info = TypeRegistry::Global().FindComponentType(*c);
    return info ? info->name : DemangledName(typeid(*c));
}

}  // namespace

bool ReadBool(const Json& j, const ReadContext& ctx) {
    if (!j.is_boolean()) ctx.Expected("true or false", j);
    return j.get<bool>();
}

int64_t ReadInteger(const Json& j, const ReadContext& ctx) {
    // Must come before the test below: is_number_integer is also true for unsigned values, and
    // reading one above the int64_t maximum as signed would turn it negative instead of reporting
    // it.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) ctx.Fail("value " + j.dump() + " is out of range");
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 3.0 is an integer too; 3.5 is not.
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
    }
    ctx.Expected("an integer", j);
}

double ReadNumber(const Json& j, const ReadContext& ctx) {
    if (!j.is_number()) ctx.Expected("a number", j);
    return j.get<double>();
}

std::string ReadString(const Json& j, const ReadContext& ctx) {
    if (!j.is_string()) ctx.Expected("a string", j);
    return j.get<std::string>();
}

Vector2 ReadVector2(const Json& j, const ReadContext& ctx) {
    if (IsNumberArray(j, 2, 2)) return {F(j[0]), F(j[1])};
    if (IsNumberObject(j, {"x", "y"}, {})) return {F(j["x"]), F(j["y"])};
    ctx.Expected("a 2D vector [x, y]", j);
}

Vector3 ReadVector3(const Json& j, const ReadContext& ctx) {
    // Only z may be left out: [1, 2] becomes (1, 2, 0).
    if (IsNumberArray(j, 2, 3)) return {F(j[0]), F(j[1]), j.size() == 3 ? F(j[2]) : 0.0f};
    if (IsNumberObject(j, {"x", "y"}, {"z"})) return {F(j["x"]), F(j["y"]), j.contains("z") ? F(j["z"]) : 0.0f};
    ctx.Expected("a vector [x, y, z]", j);
}

Color ReadColor(const Json& j, const ReadContext& ctx) {
    if (IsNumberArray(j, 3, 4)) return {F(j[0]), F(j[1]), F(j[2]), j.size() == 4 ? F(j[3]) : 1.0f};
    if (IsNumberObject(j, {"r", "g", "b"}, {"a"})) return {F(j["r"]), F(j["g"]), F(j["b"]), j.contains("a") ? F(j["a"]) : 1.0f};
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255, so "#FF8000" comes out opaque: i runs 0, 2, 4 and the digit
            // pairs at 1, 3 and 5 fill bytes 0 to 2 with 255, 128, 0. With nine characters i = 6
            // fills byte 3 as well.
            uint8_t bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                // A bad digit sends the string on to the Fail at the end, whose message lists the
                // accepted forms.
                if (hi < 0 || lo < 0) ok = false;
                else bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
            }
            if (ok) return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        }
    }
    ctx.Fail("expected a color, got " + DescribeJson(j) + " (colors are [r, g, b, a] in 0..1 or \"#RRGGBB(AA)\")");
}

Quaternion ReadQuaternion(const Json& j, const ReadContext& ctx) {
    // A bare 90 means the same as [0, 0, 90].
    if (j.is_number()) return Quaternion::Euler(0, 0, F(j));
    if (IsNumberArray(j, 3, 3)) return Quaternion::Euler(F(j[0]), F(j[1]), F(j[2]));
    ctx.Expected("a rotation (Euler degrees [x, y, z] or a number about z)", j);
}

// Names need a registered enum. A number is checked against the registered values only if the enum
// has an entry, so an unregistered one takes any integer here. The caller still has to test that
// the result fits the underlying type.
int64_t ReadEnumValue(std::type_index type, const Json& j, const ReadContext& ctx) {
    const EnumInfo* info = TypeRegistry::Global().FindEnum(type);
    if (j.is_string()) {
        if (!info) ctx.Fail("enum " + TypeLabel(type) + " has no registered names");
        if (const int64_t* v = info->ValueOf(j.get_ref<const std::string&>())) return *v;
        ctx.Expected("one of " + info->Names(), j);
    }
    if (j.is_number()) {
        int64_t v = ReadInteger(j, ctx);
        if (info && !info->NameOf(v)) ctx.Fail("value " + std::to_string(v) + " is not one of " + info->name + " (" + info->Names() + ")");
        return v;
    }
    ctx.Expected(info ? "one of " + info->Names() : std::string("an enumeration value"), j);
}

void IntegerOutOfRange(int64_t value, std::type_index type, const ReadContext& ctx) {
    ctx.Fail("value " + std::to_string(value) + " is out of range for " + TypeLabel(type));
}

// Fields absent from the JSON are not touched. The others are written one by one, so a failure
// halfway leaves the earlier ones already set.
void ReadRecord(std::type_index type, void* self, const Json& j, const ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info) ctx.Fail("type " + TypeLabel(type) + " is not registered for scene data");
    if (!j.is_object()) ctx.Expected("an object with the fields of " + info->name, j);
    for (auto& [key, value] : j.items()) {
        if (!key.empty() && key[0] == '_') continue;  // "_comment" and the like
        ReadContext member = ctx.Member(key);
        void* target = self;
        const FieldInfo* field = info->FindField(key, target);
        if (!field) member.Fail("unknown field of " + info->name);
        field->read(target, value, member);
    }
}

GameObject* ResolveObject(const std::string& id, const ReadContext& ctx) {
    const ISceneIds& ids = ctx.Ids();
    if (GameObject* go = ids.FindObject(id)) return go;
    // This lookup only chooses the clearer message; both outcomes fail.
    if (ids.FindComponent(id)) ctx.Fail("\"" + id + "\" is a component id; this field takes an object id");
    ctx.Fail("no object with id \"" + id + "\" in this file");
}

// A component id means exactly that component: if cast refuses it, its siblings are not tried. The
// result is cast's own pointer, which can differ from the Component* address when the wanted type
// is an interface, so the caller must convert it back to the very type that cast produced.
void* ResolveComponent(const std::string& id, std::type_index wanted, void* (*cast)(Component*), const ReadContext& ctx) {
    const ISceneIds& ids = ctx.Ids();
    if (Component* c = ids.FindComponent(id)) {
        if (void* p = cast(c)) return p;
        ctx.Fail("component \"" + id + "\" (" + DescribeComponent(c) + ") is not a " + TypeLabel(wanted));
    }
    if (GameObject* go = ids.FindObject(id)) {
        for (auto& c : go->Components())
            if (void* p = cast(c.get())) return p;
        ctx.Fail("object \"" + id + "\" has no component of type " + TypeLabel(wanted));
    }
    ctx.Fail("no object or component with id \"" + id + "\" in this file");
}

namespace {

// Objects have SetActive(bool) for scene events, as in the familiar engines. It
// is called through the object's transform, which lives exactly as long as it.
const MethodInfo& SetActiveMethod() {
    // Built once and kept for the whole run, so ResolveEventTarget can hold a plain pointer to it.
    static const MethodInfo method = [] {
        MethodInfo m;
        m.name = "SetActive";
        m.arity = 1;
        m.argType = typeid(bool);
        m.invoke = [](Component* target, const void* arg) {
            if (target && arg) target->GetGameObject()->SetActive(*static_cast<const bool*>(arg));
        };
        m.readArg = [](const Json& value, const ReadContext& ctx) -> std::shared_ptr<void> {
            return std::make_shared<bool>(ReadBool(value, ctx));
        };
        return m;
    }();
    return method;
}

// A component of an unregistered type yields null, so a search by name passes over it.
const MethodInfo* FindMethodOn(Component* c, const std::string& name) {
    const TypeInfo* info = TypeRegistry::Global().FindComponentType(*c);
    return info ? info->FindMethod(name) : nullptr;
}

}  // namespace

// Works in three steps: check the entry's keys, choose a component and its method from the id,
// then settle where the argument comes from.
EventTarget ResolveEventTarget(const Json& entry, std::optional<std::type_index> eventArg, const ReadContext& ctx) {
    if (!entry.is_object()) ctx.Expected("an object {\"target\": id, \"method\": name}", entry);
    for (auto& [key, value] : entry.items())
        if (key != "target" && key != "method" && key != "component" && key != "argument" && (key.empty() || key[0] != '_'))
            ctx.Fail("unknown key \"" + key + "\" in event wiring");
    auto target = entry.find("target");
    auto method = entry.find("method");
    if (target == entry.end() || !target->is_string()) ctx.Fail("event wiring needs \"target\": an object or component id");
    if (method == entry.end() || !method->is_string()) ctx.Fail("event wiring needs \"method\": a method name");
    const std::string id = target->get<std::string>();
    const std::string name = method->get<std::string>();
    std::string componentType;
    if (auto it = entry.find("component"); it != entry.end()) {
        if (!it->is_string()) ctx.Fail("\"component\" in event wiring must be a type name");
        componentType = it->get<std::string>();
    }

    const ISceneIds& ids = ctx.Ids();
    Component* chosen = nullptr;
    const MethodInfo* m = nullptr;
    if (Component* direct = ids.FindComponent(id)) {
        chosen = direct;
        m = FindMethodOn(direct, name);
        if (!m) ctx.Fail("component \"" + id + "\" (" + DescribeComponent(direct) + ") has no method \"" + name + "\"");
    } else if (GameObject* go = ids.FindObject(id)) {
        for (auto& c : go->Components()) {
            if (!componentType.empty()) {
                const TypeInfo* info = TypeRegistry::Global().FindComponentType(*c);
                // The first component of the requested type decides: if it lacks the method, the
                // wiring fails even when a later one has it.
                if (!info || !info->IsOrDerivesFrom(componentType)) continue;
                chosen = c.get();
                m = FindMethodOn(chosen, name);
                if (!m) ctx.Fail("component " + componentType + " on object \"" + id + "\" has no method \"" + name + "\"");
                break;
            }
            if (const MethodInfo* found = FindMethodOn(c.get(), name)) {
                chosen = c.get();
                m = found;
                break;
            }
        }
        if (!chosen) {
            if (!componentType.empty()) ctx.Fail("object \"" + id + "\" has no component " + componentType);
            // SetActive on the object is the last resort: a component with a registered method of
            // that name has already won in the loop, and giving "component" rules this fallback
            // out.
            if (name != "SetActive") ctx.Fail("object \"" + id + "\" has no component with method \"" + name + "\"");
            chosen = go->GetTransform();
            m = &SetActiveMethod();
        }
    } else {
        ctx.Fail("no object or component with id \"" + id + "\" in this file");
    }

    EventTarget out;
    out.target = chosen;
    out.invoke = m->invoke;
    out.arity = m->arity;
    auto argument = entry.find("argument");
    // A fixed argument replaces whatever the event passes, so the event's type is not compared in
    // this branch.
    if (argument != entry.end()) {
        if (m->arity == 0) ctx.Fail("method \"" + name + "\" takes no argument, but the wiring gives one");
        if (!m->readArg) ctx.Fail("the argument of method \"" + name + "\" (" + TypeLabel(m->argType) + ") cannot be given in scene data");
        out.fixedArg = m->readArg(*argument, ctx.Member("argument"));
    } else if (m->arity == 1) {
        if (!eventArg)
            ctx.Fail("method \"" + name + "\" takes " + TypeLabel(m->argType) + " but the event passes no argument; give one with \"argument\"");
        // The types must be identical, because the method gets the event's value as an untyped
        // pointer and nothing converts it: an int event cannot drive a float method.
        if (*eventArg != m->argType)
            ctx.Fail("method \"" + name + "\" takes " + TypeLabel(m->argType) + " but the event passes " + TypeLabel(*eventArg));
    }
    return out;
}

void ReadEventEntries(const Json& j, std::optional<std::type_index> eventArg, const ReadContext& ctx,
                      std::function<void(const EventTarget&)> subscribe) {
    if (j.is_null()) return;
    if (!j.is_array()) ctx.Expected("a list of {\"target\", \"method\"} entries", j);
    // Called for its check alone, so that even an empty list fails right away where references are
    // not allowed.
    ctx.Ids();
    for (size_t i = 0; i < j.size(); ++i) {
        // The closure runs after this function has returned, so it holds copies of the entry and
        // its context instead of references.
        ctx.Defer([entry = j[i], entryCtx = ctx.Index(i), eventArg, subscribe] {
            subscribe(ResolveEventTarget(entry, eventArg, entryCtx));
        });
    }
}

}  // namespace engine::reflect_detail
