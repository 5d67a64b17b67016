/*
 * Checks that records registered with ENGINE_JSON_RECORD turn into compact JSON text and back
 * without loss, and that bad text is reported precisely. The sample records in jsontest range from
 * a flat pair of integers to one that mixes text, numbers, an enum and nested lists, and the tests
 * share them. On bad text FromJson throws a JsonParseException with a kind and a path, TryFromJson
 * answers false and leaves the record alone, and FromJsonOr logs a warning and returns the
 * fallback.
 */
#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace jsontest {

// Shapes the game stores: timers (64-bit binary date-times), gift lists.
struct TimerData {
    int32_t m_id = 0;
    int64_t m_endTime = 0;
    // Member-wise equality lets the tests compare whole records, nested ones included, in one
    // EXPECT_EQ.
    bool operator==(const TimerData&) const = default;
};
ENGINE_JSON_RECORD(TimerData, m_id, m_endTime)

struct AllTimersData {
    std::vector<TimerData> m_data;
    bool operator==(const AllTimersData&) const = default;
};
ENGINE_JSON_RECORD(AllTimersData, m_data)

enum class Story : int32_t { None = 0, Tovik = 1, Girl = 2 };

class Tracker {
public:
    struct GiftsSaveData {
        std::vector<int32_t> m_openedGifts;
    };
};
ENGINE_JSON_RECORD(Tracker::GiftsSaveData, m_openedGifts)

// Declared out of alphabetical order on purpose: members must keep this order.
struct Everything {
    std::string m_name = "unnamed";
    bool m_flag = false;
    // The default is not zero, so a reader that cleared missing members would be noticed.
    int32_t m_small = -1;
    int64_t m_big = 0;
    uint64_t m_unsigned = 0;
    float m_ratio = 0.0f;
    double m_precise = 0.0;
    Story m_story = Story::None;
    std::vector<std::string> m_words;
    // vector<bool> packs its bits and hands out proxy objects instead of bool references, so it
    // cannot be assumed to work just because the other vectors do.
    std::vector<bool> m_bits;
    TimerData m_timer;
    std::vector<std::vector<int32_t>> m_grid;
    bool operator==(const Everything&) const = default;
};
ENGINE_JSON_RECORD(Everything, m_name, m_flag, m_small, m_big, m_unsigned, m_ratio, m_precise, m_story, m_words, m_bits,
                   m_timer, m_grid)

}  // namespace jsontest

namespace engine {
namespace {

using jsontest::AllTimersData;
using jsontest::Everything;
using jsontest::TimerData;

// A UTC end time in the platform's binary date-time form: ticks plus 2^62.
constexpr int64_t kUtcFlag = int64_t{1} << 62;
constexpr int64_t kEndTime = kUtcFlag + 638400000000000123;  // odd last digit: no double could hold it

// Compares exact text, so a change in spacing, member order or number format fails here even if
// the result still parses.
TEST(JsonUtility, WritesTheCompactStoredForm) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    jsontest::Tracker::GiftsSaveData gifts{{3, 7}};
    const Case cases[] = {
        {R"({"m_data":[]})", JsonUtility::ToJson(AllTimersData{})},
        {R"({"m_data":[{"m_id":1,"m_endTime":5249492652430000000}]})",
         JsonUtility::ToJson(AllTimersData{{{1, 5249492652430000000}}})},
        {R"({"m_data":[{"m_id":1,"m_endTime":)" + std::to_string(kEndTime) + R"(},{"m_id":-2,"m_endTime":0}]})",
         JsonUtility::ToJson(AllTimersData{{{1, kEndTime}, {-2, 0}}})},
        {R"({"m_openedGifts":[3,7]})", JsonUtility::ToJson(gifts)},
        {R"({"m_openedGifts":[]})", JsonUtility::ToJson(jsontest::Tracker::GiftsSaveData{})},
        // Declaration order, not alphabetical; shortest float text; enums as integers.
        {R"({"m_name":"a \"b\"","m_flag":true,"m_small":-5,"m_big":-9223372036854775808,)"
         R"("m_unsigned":18446744073709551615,"m_ratio":0.1,"m_precise":0.25,"m_story":2,"m_words":["x",""],)"
         R"("m_bits":[true,false],"m_timer":{"m_id":4,"m_endTime":9},"m_grid":[[1],[]]})",
         JsonUtility::ToJson(Everything{"a \"b\"", true, -5, std::numeric_limits<int64_t>::min(),
                                        std::numeric_limits<uint64_t>::max(), 0.1f, 0.25, jsontest::Story::Girl,
                                        {"x", ""}, {true, false}, {4, 9}, {{1}, {}}})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
}

TEST(JsonUtility, RoundTripsExactly) {
    // kEndTime and kEndTime + 1 differ by one, while doubles of this size are 1024 apart, so a
    // detour through double would lose the difference. The other entries are the ends of the
    // integer ranges.
    const AllTimersData timers{{{1, kEndTime},
                                {2, kEndTime + 1},
                                {3, std::numeric_limits<int64_t>::max()},
                                {std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min()}}};
    EXPECT_EQ(timers, JsonUtility::FromJson<AllTimersData>(JsonUtility::ToJson(timers)));

    // The strings hold non-ASCII text, control characters, quotes and braces, so escaping must be
    // undone exactly on the way back. 3.4028235e38f is the largest finite float.
    const Everything everything{"ünïcode ✓\n\t", true, std::numeric_limits<int32_t>::max(), kEndTime,
                                std::numeric_limits<uint64_t>::max(), 3.4028235e38f, 1.0 / 3.0, jsontest::Story::Tovik,
                                {"a,b", "{\"c\":1}"}, {false, true, true}, {7, kEndTime}, {{1, 2}, {}, {3}}};
    EXPECT_EQ(everything, JsonUtility::FromJson<Everything>(JsonUtility::ToJson(everything)));

    // Floats that have no short decimal form still read back bit for bit.
    for (float f : {0.1f, 1.0f / 3.0f, 1e-45f, -7.5e-39f, 16777217.0f, 123456.789f}) {
        // 1e-45f and -7.5e-39f are subnormal, and 16777217.0f has already become 16777216 because
        // a float has 24 significant bits. The expected value is the float itself, not the decimal
        // written in the list.
        Everything record;
        record.m_ratio = f;
        EXPECT_EQ(f, JsonUtility::FromJson<Everything>(JsonUtility::ToJson(record)).m_ratio) << f;
    }
}

TEST(JsonUtility, ReadsHandWrittenTextLeniently) {
    // Whitespace, unknown members and any member order are accepted; missing
    // members keep the record's defaults.
    auto record = JsonUtility::FromJson<Everything>(
        " {\n \"m_timer\" : {\"m_endTime\": 5249492652430000001}, \"m_extra\": [1, {\"x\": null}], \"m_flag\": true } ");
    // m_name is absent from the text, so its initialiser shows through, as does the -1 of m_small.
    EXPECT_EQ("unnamed", record.m_name);
    EXPECT_TRUE(record.m_flag);
    EXPECT_EQ(-1, record.m_small);
    // Defaults hold inside nested records too: the text gives m_timer an end time but no id.
    EXPECT_EQ(0, record.m_timer.m_id);
    EXPECT_EQ(5249492652430000001, record.m_timer.m_endTime);
    EXPECT_EQ(Everything{}.m_words, record.m_words);

    // No member is required, so an empty object is a valid record.
    EXPECT_EQ(AllTimersData{}, JsonUtility::FromJson<AllTimersData>("{}"));
    // Integers given in a float field are fine.
    EXPECT_EQ(2.0, JsonUtility::FromJson<Everything>(R"({"m_precise":2})").m_precise);
}

TEST(JsonUtility, RejectsBadTextWithARecoverableError) {
    struct Case {
        const char* text;
        JsonParseException::Kind kind;
        const char* messagePart;  // names what was wrong, and where
    };
    using Kind = JsonParseException::Kind;
    // The first four texts break JSON syntax; the others parse but do not fit the record. Numbers
    // are neither wrapped nor converted: 4294967296 is 2^32 and would become 0 in 32 bits,
    // 9223372036854775808 is 2^63, one past the int64_t maximum, and a string of digits is not
    // taken as an integer.
    const Case cases[] = {
        {"", Kind::NotJson, "not valid JSON"},
        {"{\"m_data\":[", Kind::NotJson, "not valid JSON"},
        {"{m_data:[]}", Kind::NotJson, "not valid JSON"},
        {"{\"m_data\":[]} trailing", Kind::NotJson, "not valid JSON"},
        {"null", Kind::WrongShape, "at the top level: expected an object, found null"},
        {"[{\"m_id\":1}]", Kind::WrongShape, "at the top level: expected an object, found an array"},
        {"{\"m_data\":{}}", Kind::WrongShape, "at m_data: expected an array, found an object"},
        {"{\"m_data\":[{\"m_id\":1,\"m_endTime\":\"5249492652430000000\"}]}", Kind::WrongShape,
         "at m_data[0].m_endTime: expected an integer, found a string"},
        {"{\"m_data\":[{\"m_id\":1},{\"m_id\":2.5}]}", Kind::WrongShape,
         "at m_data[1].m_id: expected an integer, found a fractional number"},
        {"{\"m_data\":[{\"m_id\":4294967296}]}", Kind::WrongShape,
         "at m_data[0].m_id: 4294967296 is out of range for a 32-bit signed integer"},
        {"{\"m_data\":[{\"m_endTime\":9223372036854775808}]}", Kind::WrongShape,
         "at m_data[0].m_endTime: 9223372036854775808 is out of range for a 64-bit signed integer"},
        {"{\"m_data\":[7]}", Kind::WrongShape, "at m_data[0]: expected an object, found an integer"},
        {"{\"m_data\":null}", Kind::WrongShape, "at m_data: expected an array, found null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonUtility::FromJson<AllTimersData>(c.text);
            // Reached when FromJson returns normally; without it a text that was wrongly accepted
            // would pass this block unnoticed.
            ADD_FAILURE() << "parsed without error";
        } catch (const JsonParseException& error) {
            EXPECT_EQ(c.kind, error.GetKind());
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
        // The caller's record is left as it was.
        AllTimersData kept{{{9, 9}}};
        // For the text with m_id 2.5 the first list element is readable, so filling kept directly
        // would leave that element behind instead of {9, 9}.
        EXPECT_FALSE(JsonUtility::TryFromJson(c.text, kept));
        EXPECT_EQ((AllTimersData{{{9, 9}}}), kept);
    }

    // These go through Everything to reach booleans, strings, unsigned, floating-point and doubly
    // nested members, which the timer records lack. There is no kind column because each one is a
    // shape error.
    const struct {
        const char* text;
        const char* messagePart;
    } everythingCases[] = {
        {R"({"m_flag":1})", "at m_flag: expected a boolean, found an integer"},
        {R"({"m_name":5})", "at m_name: expected a string, found an integer"},
        {R"({"m_unsigned":-1})", "at m_unsigned: -1 is out of range for a 64-bit unsigned integer"},
        {R"({"m_ratio":"0.5"})", "at m_ratio: expected a number, found a string"},
        {R"({"m_grid":[[1],[2,"x"]]})", "at m_grid[1][1]: expected an integer, found a string"},
    };
    for (const auto& c : everythingCases) {
        SCOPED_TRACE(c.text);
        try {
            JsonUtility::FromJson<Everything>(c.text);
            ADD_FAILURE() << "parsed without error";
        } catch (const JsonParseException& error) {
            EXPECT_EQ(JsonParseException::Kind::WrongShape, error.GetKind());
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
    }
}

TEST(JsonUtility, TryFromJsonFillsTheRecordOnSuccess) {
    AllTimersData out;
    ASSERT_TRUE(JsonUtility::TryFromJson(R"({"m_data":[{"m_id":3,"m_endTime":)" + std::to_string(kEndTime) + "}]}", out));
    EXPECT_EQ((AllTimersData{{{3, kEndTime}}}), out);
}

TEST(JsonUtility, FromJsonOrFallsBackWithAWarning) {
    const AllTimersData fallback{{{5, 5}}};
    ScopedLogCapture capture;
    EXPECT_EQ((AllTimersData{{{1, kEndTime}}}),
              JsonUtility::FromJsonOr(R"({"m_data":[{"m_id":1,"m_endTime":)" + std::to_string(kEndTime) + "}]}", fallback,
                                      "TimerSaver"));
    // Checked before the bad record is read, since the same capture also collects the warning
    // expected below.
    EXPECT_EQ(0u, capture->Count(LogLevel::Warning));
    // The text is valid JSON of the wrong type, so the fallback comes back whole and the log says
    // where the mismatch was.
    EXPECT_EQ(fallback, JsonUtility::FromJsonOr("{\"m_data\":\"oops\"}", fallback, "TimerSaver"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[TimerSaver] stored record cannot be read (wrong shape at m_data"));
}

}  // namespace
}  // namespace engine
