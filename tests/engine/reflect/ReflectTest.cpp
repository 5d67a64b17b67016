/*
 * Reads JSON into small records and checks the values that arrive, the error text for bad input
 * and the rules for registering type names. A record lists its fields in a static Reflect method,
 * and a macro ties the record to a name. ReadValue then takes a target object, the parsed JSON and
 * a ReadContext whose text opens the error message. The registrations go into the global
 * TypeRegistry, which the tests share; the name clashes are tried on a local registry so that they
 * leave the global one alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

using namespace engine;

namespace reflect_test {

// The values start at 1, so a number read from JSON is matched against the listed values and not
// used as a position: 2 gives Right, and 3 is refused.
enum class Side { Left = 1, Right = 2 };
enum class Level : uint8_t { Low, High };

// Serves both as a single nested record and as a list element. A field missing from the JSON keeps
// its default, so {"m_count": 2} leaves m_label empty.
struct Inner {
    int m_count = 0;
    std::string m_label;
    static void Reflect(TypeBuilder<Inner>& t) { t.Field("m_count", &Inner::m_count).Field("m_label", &Inner::m_label); }
};

// Holds a field for each kind of value the reader is tested with. The defaults differ from most of
// the values in the JSON below, so a field that was skipped would show up in the checks.
struct Kinds {
    int m_int = 0;
    int64_t m_int64 = 0;
    uint8_t m_byte = 0;
    float m_float = 0;
    double m_double = 0;
    bool m_bool = false;
    std::string m_string;
    Side m_side = Side::Left;
    Side m_sideByNumber = Side::Left;
    Level m_level = Level::Low;
    Vector2 m_v2;
    Vector3 m_v3;
    Vector3 m_v3FromPair;
    Vector3 m_v3FromObject;
    Color m_color;
    Color m_hex;
    Color m_hexAlpha;
    Quaternion m_rotation;
    AssetKey m_asset;
    // Starts out non-empty on purpose: reading null must clear it, which an empty default could
    // not show.
    AssetKey m_noAsset = AssetKey("keep?");
    std::vector<int> m_ints;
    std::vector<bool> m_flags;
    std::vector<Inner> m_inners;
    Inner m_inner;
    std::vector<std::vector<float>> m_grid;

    // The string given to Field is both the JSON key and the name shown in error paths. A new
    // member has to be added here too, or its key is refused as an unknown field.
    static void Reflect(TypeBuilder<Kinds>& t) {
        t.Field("m_int", &Kinds::m_int)
            .Field("m_int64", &Kinds::m_int64)
            .Field("m_byte", &Kinds::m_byte)
            .Field("m_float", &Kinds::m_float)
            .Field("m_double", &Kinds::m_double)
            .Field("m_bool", &Kinds::m_bool)
            .Field("m_string", &Kinds::m_string)
            .Field("m_side", &Kinds::m_side)
            .Field("m_sideByNumber", &Kinds::m_sideByNumber)
            .Field("m_level", &Kinds::m_level)
            .Field("m_v2", &Kinds::m_v2)
            .Field("m_v3", &Kinds::m_v3)
            .Field("m_v3FromPair", &Kinds::m_v3FromPair)
            .Field("m_v3FromObject", &Kinds::m_v3FromObject)
            .Field("m_color", &Kinds::m_color)
            .Field("m_hex", &Kinds::m_hex)
            .Field("m_hexAlpha", &Kinds::m_hexAlpha)
            .Field("m_rotation", &Kinds::m_rotation)
            .Field("m_asset", &Kinds::m_asset)
            .Field("m_noAsset", &Kinds::m_noAsset)
            .Field("m_ints", &Kinds::m_ints)
            .Field("m_flags", &Kinds::m_flags)
            .Field("m_inners", &Kinds::m_inners)
            .Field("m_inner", &Kinds::m_inner)
            .Field("m_grid", &Kinds::m_grid);
    }
};

struct WithRef {
    Ref<GameObject> m_object;
    static void Reflect(TypeBuilder<WithRef>& t) { t.Field("m_object", &WithRef::m_object); }
};

// Has neither a Reflect method nor a registration. HoldsUnregistered is registered and compiles
// with it as a member, so the problem appears when the field is read.
struct Unregistered {
    int x = 0;
};
struct HoldsUnregistered {
    Unregistered m_thing;
    static void Reflect(TypeBuilder<HoldsUnregistered>& t) { t.Field("m_thing", &HoldsUnregistered::m_thing); }
};

// Plain stays out of the registry, while Named is registered with no fields. The pair shows a
// lookup that succeeds and one that finds nothing.
class Plain : public Component {};
class Named : public Component {
public:
    static void Reflect(TypeBuilder<Named>&) {}
};

// The strings listed for an enum are the names accepted in JSON, and they appear in the error for
// a wrong name: "Up" is answered with "expected one of Left, Right".
ENGINE_REGISTER_ENUM(Side, {{"Left", Side::Left}, {"Right", Side::Right}})
ENGINE_REGISTER_ENUM(Level, {{"Low", Level::Low}, {"High", Level::High}})
ENGINE_REGISTER_STRUCT(Inner, "test.Inner")
ENGINE_REGISTER_STRUCT(Kinds, "test.Kinds")
ENGINE_REGISTER_STRUCT(WithRef, "test.WithRef")
ENGINE_REGISTER_STRUCT(HoldsUnregistered, "test.HoldsUnregistered")
ENGINE_REGISTER_COMPONENT(Named, "test.Named")

}  // namespace reflect_test

namespace {

using namespace reflect_test;

Json Parse(const char* text) { return Json::parse(text); }

TEST(Reflect, EveryFieldKindReadsIntoARecord) {
    Kinds k;
    ReadValue(k, Parse(R"({
        "m_int": -7, "m_int64": 9000000000, "m_byte": 255, "m_float": 1.5, "m_double": 3,
        "m_bool": true, "m_string": "hello", "m_side": "Right", "m_sideByNumber": 2, "m_level": "High",
        "m_v2": [1, 2], "m_v3": [1, 2, 3], "m_v3FromPair": [4, 5], "m_v3FromObject": {"x": 1, "y": 2, "z": 3},
        "m_color": [0.5, 0.25, 1], "m_hex": "#FF8000", "m_hexAlpha": "#00000080",
        "m_rotation": 90, "m_asset": "sprites/star.png", "m_noAsset": null,
        "m_ints": [3, 2, 1], "m_flags": [true, false, true],
        "m_inners": [{"m_count": 1, "m_label": "a"}, {"m_count": 2}],
        "m_inner": {"m_label": "solo", "_comment": "ignored"},
        "m_grid": [[1, 2], [], [3.5]]
    })"),
              ReadContext("test"));

    EXPECT_EQ(k.m_int, -7);
    // 9000000000 is above 2147483647, so it would not survive a detour through a 32-bit int.
    EXPECT_EQ(k.m_int64, 9000000000LL);
    EXPECT_EQ(k.m_byte, 255);
    EXPECT_FLOAT_EQ(k.m_float, 1.5f);
    EXPECT_DOUBLE_EQ(k.m_double, 3.0);
    EXPECT_TRUE(k.m_bool);
    EXPECT_EQ(k.m_string, "hello");
    EXPECT_EQ(k.m_side, Side::Right);
    EXPECT_EQ(k.m_sideByNumber, Side::Right);
    EXPECT_EQ(k.m_level, Level::High);
    EXPECT_EQ(k.m_v2, Vector2(1, 2));
    EXPECT_EQ(k.m_v3, Vector3(1, 2, 3));
    // A list of two numbers is enough for a Vector3; z becomes 0. The reverse does not hold: three
    // numbers for a Vector2 are an error, as the case table further down shows.
    EXPECT_EQ(k.m_v3FromPair, Vector3(4, 5, 0));
    EXPECT_EQ(k.m_v3FromObject, Vector3(1, 2, 3));
    // With three numbers the alpha is filled in as 1. Two numbers are refused.
    EXPECT_EQ(k.m_color, Color(0.5f, 0.25f, 1, 1));
    // Two hex digits make one channel: FF is 255, 80 is 128 and 00 is 0. Six digits leave alpha at
    // 255; in the next check the last pair of eight digits, 80, gives alpha 128.
    EXPECT_EQ(k.m_hex, Color::FromBytes(255, 128, 0, 255));
    EXPECT_EQ(k.m_hexAlpha, Color::FromBytes(0, 0, 0, 128));
    // A single number is read as a turn about z in degrees. It is compared with a tolerance
    // because it goes through a quaternion and back to angles.
    EXPECT_NEAR(k.m_rotation.EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(k.m_asset.key, "sprites/star.png");
    EXPECT_TRUE(k.m_noAsset.Empty());
    EXPECT_EQ(k.m_ints, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(k.m_flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(k.m_inners.size(), 2u);
    EXPECT_EQ(k.m_inners[0].m_count, 1);
    EXPECT_EQ(k.m_inners[0].m_label, "a");
    EXPECT_EQ(k.m_inners[1].m_count, 2);
    // The object also carries the key "_comment", which is no field of Inner and yet raises no
    // error, unlike "m_cnt" in the error cases.
    EXPECT_EQ(k.m_inner.m_label, "solo");
    EXPECT_EQ(k.m_grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3.5f}}));
}

// The four old elements must be gone and not just the first overwritten: {9, 9, 9, 9} read with
// [1] gives {1}, not {1, 9, 9, 9}.
TEST(Reflect, AListReplacesTheDefaultContents) {
    Kinds k;
    k.m_ints = {9, 9, 9, 9};
    ReadValue(k, Parse(R"({"m_ints": [1]})"), ReadContext("test"));
    EXPECT_EQ(k.m_ints, std::vector<int>{1});
}

// The message is searched for as a part of the error text, so most cases leave out the "cfg.json,
// " in front and some stop before the end of the sentence.
TEST(Reflect, BadValuesNameTheFieldPathAndTheValue) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Paths grow with nesting, and list positions count from 0: the bad key in the second element
    // of m_inners is reported as m_inners[1].m_cnt. Numbers are not rounded or cut to fit: 3.5 and
    // 30000000000 are both errors for an int.
    const Case cases[] = {
        {R"({"m_int": "x"})", "cfg.json, field m_int: expected an integer, got \"x\""},
        {R"({"m_int": 3.5})", "field m_int: expected an integer, got 3.5"},
        {R"({"m_int": 30000000000})", "field m_int: value 30000000000 is out of range for int"},
        {R"({"m_byte": -1})", "field m_byte: value -1 is out of range"},
        {R"({"m_float": "1"})", "field m_float: expected a number, got \"1\""},
        {R"({"m_bool": 1})", "field m_bool: expected true or false, got 1"},
        {R"({"m_string": 5})", "field m_string: expected a string, got 5"},
        {R"({"m_side": "Up"})", "field m_side: expected one of Left, Right, got \"Up\""},
        {R"({"m_side": 3})", "field m_side: value 3 is not one of"},
        {R"({"m_color": "red"})", "field m_color: expected a color, got \"red\""},
        {R"({"m_color": "#12345"})", "field m_color: expected a color, got \"#12345\""},
        {R"({"m_color": [1, 2]})", "field m_color: expected a color"},
        {R"({"m_v2": [1, 2, 3]})", "field m_v2: expected a 2D vector"},
        {R"({"m_v3": {"x": 1}})", "field m_v3: expected a vector"},
        {R"({"m_ints": 4})", "field m_ints: expected a list, got 4"},
        {R"({"m_ints": [1, "two"]})", "field m_ints[1]: expected an integer, got \"two\""},
        {R"({"m_inners": [{}, {"m_cnt": 1}]})", "field m_inners[1].m_cnt: unknown field of test.Inner"},
        {R"({"m_inner": 3})", "field m_inner: expected an object with the fields of test.Inner, got 3"},
        {R"({"m_nope": 1})", "field m_nope: unknown field of test.Kinds"},
    };
    for (const Case& c : cases) {
        // A fresh record per case keeps values from an earlier, partly finished read out of the
        // next one.
        Kinds k;
        try {
            ReadValue(k, Parse(c.json), ReadContext("cfg.json"));
            // Reached when nothing was thrown. It records a failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << " gave: " << e.what();
        }
    }
}

TEST(Reflect, ReferencesAndUnregisteredRecordsAreRejectedWhereTheyCannotWork) {
    WithRef w;
    // The inner catch compares the whole message and then throws again, so that EXPECT_THROW still
    // sees the exception. Without the rethrow the outer check would fail, and without the outer
    // check a read that throws nothing would pass.
    EXPECT_THROW(
        {
            try {
                ReadValue(w, Parse(R"({"m_object": "player"})"), ReadContext("cfg.json"));
            } catch (const ContentException& e) {
                EXPECT_STREQ(e.what(), "cfg.json, field m_object: references to scene objects are not allowed here");
                throw;
            }
        },
        ContentException);
    ReadValue(w, Parse(R"({"m_object": null})"), ReadContext("cfg.json"));  // null needs no scene

    HoldsUnregistered h;
    try {
        ReadValue(h, Parse(R"({"m_thing": {"x": 1}})"), ReadContext("cfg.json"));
        ADD_FAILURE();
    } catch (const ContentException& e) {
        // The path names the field and the text names the C++ type, since an unregistered type has
        // no registered name to show.
        EXPECT_NE(std::string(e.what()).find("field m_thing: type reflect_test::Unregistered is not registered"), std::string::npos)
            << e.what();
    }
}

TEST(Reflect, RegisteredNamesAreFoundAndClashesAreRefused) {
    EXPECT_EQ(RegisteredTypeName(typeid(Named)), "test.Named");
    // An unknown type gives an empty string here, not an exception.
    EXPECT_EQ(RegisteredTypeName(typeid(Plain)), "");
    const TypeInfo* info = TypeRegistry::Global().FindByName("test.Named");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, TypeInfo::Kind::Component);
    // Both lookups must lead to the same entry, not to two equal copies.
    EXPECT_EQ(TypeRegistry::Global().Find(typeid(Named)), info);

    World world;
    GameObject* go = world.CreateGameObject("x");
    Named* named = go->AddComponent<Named>();
    // typeid(*named) looks at the object's dynamic type. DisplayName gives the registered name,
    // while TypeName gives the bare class name without the "test." prefix.
    EXPECT_EQ(TypeRegistry::Global().DisplayName(typeid(*named)), "test.Named");
    EXPECT_EQ(named->TypeName(), "Named");

    // Named is already in the global registry as "test.Named", yet it can be added here as "Same",
    // because registries are independent of each other.
    TypeRegistry local;
    reflect_detail::RegisterComponent<Named>("Same", local);
    EXPECT_THROW(reflect_detail::RegisterComponent<Plain>("Same", local), InvalidOperationException);
    // Clashes count in both directions: a name cannot serve two types, and a type cannot take a
    // second name.
    EXPECT_THROW(reflect_detail::RegisterComponent<Named>("Other", local), InvalidOperationException);
    local.AddInterface(typeid(Named), "INamed");
    EXPECT_THROW(local.AddInterface(typeid(Plain), "INamed"), InvalidOperationException);
}

}  // namespace
