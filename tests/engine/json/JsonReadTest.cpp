/*
 * Checks how JSON text and values become range-checked numbers and what happens when they cannot.
 * JsonRead has two styles here: the As functions answer with an empty optional, while the Read
 * functions and Parse throw a ContentException whose text names the file. The last test covers
 * JsonUtility, which turns the same kinds of bad text into a fallback record or a false result.
 */
#include "engine/json/JsonRead.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/json/JsonUtility.h"

using engine::ContentException;
using engine::JsonRead;
using nlohmann::json;
using testing::HasSubstr;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(JsonRead, IntegersMustBeWholeAndInRangeWithoutWrapping) {
    struct Case {
        const char* text;
        int64_t min, max;
        std::optional<int64_t> expected;
    };
    // json::parse chooses the number type from the text: 7 is held as unsigned, -1 as signed and
    // 7.0 as a double, so the table reaches AsInt through each form.
    const Case cases[] = {
        {"7", 0, 10, 7},
        {"7.0", 0, 10, 7},                        // a whole number written as a float
        {"7.5", 0, 10, std::nullopt},             // not whole
        {"1e10", 1, 16384, std::nullopt},         // a width far out of range
        {"1e300", 0, INT32_MAX, std::nullopt},    // beyond every integer
        {"4294967297", 0, INT32_MAX, std::nullopt},  // would wrap to 1 in 32 bits
        {"-4294967296", INT32_MIN, INT32_MAX, std::nullopt},  // would wrap to 0
        {"18446744073709551615", kMin, kMax, std::nullopt},   // above int64_t
        {"9223372036854775807", kMin, kMax, kMax},
        {"9223372036854775808.0", kMin, kMax, std::nullopt},  // 2^63 as a double
        {"-9223372036854775808.0", kMin, kMax, kMin},
        {"-1", 0, 10, std::nullopt},
        {"11", 0, 10, std::nullopt},
        {"true", 0, 10, std::nullopt},
        {"\"3\"", 0, 10, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonRead::AsInt(json::parse(c.text), c.min, c.max), c.expected) << c.text;
    EXPECT_EQ(JsonRead::AsNumber(json::parse("0.5"), 0, 1), 0.5);
    // Out of range gives an empty result, not a value clamped to 1e9.
    EXPECT_EQ(JsonRead::AsNumber(json::parse("1e300"), -1e9, 1e9), std::nullopt);
}

TEST(JsonRead, MembersNameTheFileAndTheMember) {
    const json page = json::parse(R"({"width": 1e10, "format": 4294967297, "scale": "big"})");
    // Any other exception type is not caught here and fails the test.
    auto message = [](auto&& read) {
        try {
            read();
        } catch (const ContentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The 1e10 was parsed as a double, so the message shows it as 10000000000.0, unlike the
    // integer in the next check.
    EXPECT_EQ(message([&] { JsonRead::ReadInt(page, "width", 1, 4096, "pages/a/page.json"); }),
              "pages/a/page.json: 'width' must be an integer from 1 to 4096, not 10000000000.0");
    EXPECT_EQ(message([&] { JsonRead::ReadInt(page, "format", 0, INT32_MAX, "page.json"); }),
              "page.json: 'format' must be an integer from 0 to 2147483647, not 4294967297");
    EXPECT_EQ(message([&] { JsonRead::ReadInt(page, "height", 1, 4096, "page.json"); }), "page.json: 'height' is missing");
    EXPECT_EQ(message([&] { JsonRead::ReadNumber(page, "scale", 0, 1, "page.json"); }),
              "page.json: 'scale' must be a number from 0 to 1, not \"big\"");
    EXPECT_EQ(JsonRead::ReadIntOr(page, "height", 16, 1, 4096, "page.json"), 16);
}

TEST(JsonRead, ParseFailuresNameTheFile) {
    auto message = [](std::string_view text) {
        try {
            JsonRead::Parse(text, "f.json");
        } catch (const ContentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // 1e400 is well-formed but too large for a double, and this message carries no line or column.
    EXPECT_EQ(message("[1e400]"), "f.json: invalid JSON: number overflow parsing '1e400'");
    EXPECT_THAT(message(""), HasSubstr("f.json: invalid JSON at line 1, column 1: syntax error"));
    EXPECT_EQ(message("{\n \"a\": " + std::string(600, '[')),
              "f.json: invalid JSON at line 2, column 518: nested deeper than 512 levels");
    // Brackets inside strings do not count.
    EXPECT_EQ(message("[\"" + std::string(600, '[') + "\\\"{\"]"), "no error");
    // Exactly 512 levels is still accepted.
    EXPECT_EQ(message(std::string(512, '[') + std::string(512, ']')), "no error");
}

struct Gifts {
    std::vector<int32_t> m_openedGifts;
};
ENGINE_JSON_RECORD(Gifts, m_openedGifts)

// A stored record that nlohmann cannot even represent is recovered from, not thrown.
TEST(JsonRead, StoredRecordsBeyondADoubleRecoverWithTheDefault) {
    const Gifts fallback{{4}};
    EXPECT_EQ(engine::JsonUtility::FromJsonOr<Gifts>("{\"m_openedGifts\":[1e400]}", fallback, "Test").m_openedGifts,
              fallback.m_openedGifts);
    // This text is never closed and is 100000 levels deep, yet it must give the fallback and not
    // an exception.
    EXPECT_EQ(engine::JsonUtility::FromJsonOr<Gifts>(std::string(100000, '['), fallback, "Test").m_openedGifts,
              fallback.m_openedGifts);
    Gifts out;
    EXPECT_FALSE(engine::JsonUtility::TryFromJson("[1e400]", out));
}

}  // namespace
