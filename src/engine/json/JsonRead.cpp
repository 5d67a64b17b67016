/*
 * Reads JSON and checks its values, turning failures into ContentExceptions that name the file or
 * context. Text goes through a depth scan before the nlohmann parser builds anything. The As
 * functions test a single value and return empty when it does not fit; the Read functions look up
 * a member, rely on them for the test, and throw a message with the allowed range.
 */
#include "engine/json/JsonRead.h"

#include "engine/base/TextFile.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

using nlohmann::json;

std::string LineColumn(std::string_view text, size_t offset) {
    // A parse failure at the end of the text can point past the last character.
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// nlohmann's messages start "[json.exception.parse_error.101] parse error at line 1, column 2: ...".
std::string Detail(const std::string& what) {
    auto start = what.find("] ");
    std::string rest = start == std::string::npos ? what : what.substr(start + 2);
    auto colon = rest.find(": ");
    // The library's own position is cut off because Parse puts its own in front. Other errors keep
    // their full text.
    if (rest.rfind("parse error", 0) == 0 && colon != std::string::npos) return rest.substr(colon + 2);
    return rest;
}

// The result refers into the given object, so it is valid only while that object lives. A member
// holding null counts as present and is left to the caller's type check.
const json& Member(const json& object, std::string_view member, std::string_view context) {
    if (!object.is_object()) throw ContentException(fmt::format("{}: expected an object with '{}'", context, member));
    auto it = object.find(member);
    if (it == object.end()) throw ContentException(fmt::format("{}: '{}' is missing", context, member));
    return *it;
}

}  // namespace

// Returns the offset of the first bracket that exceeds the limit: with a limit of 2, "[[[" gives
// 2. Brackets inside strings do not count.
std::optional<size_t> JsonRead::FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket without an opening one leaves the depth at 0; reporting it is the
            // parser's job.
            --depth;
        }
    }
    return std::nullopt;
}

json JsonRead::Parse(std::string_view text, std::string_view file) {
    if (auto at = FindTooDeep(text))
        throw ContentException(fmt::format("{}: invalid JSON at {}: nested deeper than {} levels", file,
                                           LineColumn(text, *at), MaxDepth));
    // parse_error derives from json::exception, so its handler must come first or the position
    // would be lost.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points at the character that failed.
        throw ContentException(fmt::format("{}: invalid JSON at {}: {}", file,
                                           LineColumn(text, e.byte > 0 ? e.byte - 1 : 0), Detail(e.what())));
    } catch (const json::exception& e) {
        // out_of_range 406: a number too large for a double, such as 1e400.
        throw ContentException(fmt::format("{}: invalid JSON: {}", file, Detail(e.what())));
    }
}

json JsonRead::ParseFile(const std::filesystem::path& file, std::string_view label) {
    const std::string name = label.empty() ? file.generic_string() : std::string(label);
    std::string text;
    try {
        text = TextFile::Read(file);
    } catch (const ContentException& e) {
        // TextFile names the path; the caller may know the file by a shorter label.
        const std::string what = e.what();
        // Keeps the text from this phrase onwards and replaces whatever stood before it with the
        // name used in the messages.
        const auto reason = what.find(": cannot read it");
        throw ContentException(name + (reason == std::string::npos ? ": cannot read it" : what.substr(reason)));
    }
    return Parse(text, name);
}

std::optional<int64_t> JsonRead::AsInt(const json& value, int64_t min, int64_t max) {
    // Must come before the signed case, because is_number_integer is also true for unsigned
    // values, and one above the int64_t range would be misread there.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        // A negative max is ruled out before the cast, which would turn -1 into the largest
        // uint64_t and let everything through. Passing this test also means v fits int64_t.
        if (max < 0 || v > uint64_t(max)) return std::nullopt;
        if (min > 0 && v < uint64_t(min)) return std::nullopt;
        return int64_t(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < min || v > max) return std::nullopt;
        return v;
    }
    // Whole numbers written as decimals are accepted: 3.0 gives 3, while 3.5 gives nothing.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is the first double beyond int64_t; the cast below is only done inside.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        const auto v = int64_t(d);
        if (v < min || v > max) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::optional<double> JsonRead::AsNumber(const json& value, double min, double max) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // The finite test is needed separately, since NaN compares false with both bounds and would
    // pass. Both bounds are inclusive.
    if (!std::isfinite(d) || d < min || d > max) return std::nullopt;
    return d;
}

int64_t JsonRead::ReadInt(const json& object, std::string_view member, int64_t min, int64_t max, std::string_view context) {
    const json& value = Member(object, member, context);
    if (auto v = AsInt(value, min, max)) return *v;
    throw ContentException(
        fmt::format("{}: '{}' must be an integer from {} to {}, not {}", context, member, min, max, value.dump()));
}

int64_t JsonRead::ReadIntOr(const json& object, std::string_view member, int64_t fallback, int64_t min, int64_t max,
                            std::string_view context) {
    // Only an absent member gives the fallback, which is not checked against the range. A null,
    // mistyped or out-of-range member still throws, and so does a value that is no object, through
    // ReadInt.
    if (object.is_object() && !object.contains(member)) return fallback;
    return ReadInt(object, member, min, max, context);
}

double JsonRead::ReadNumber(const json& object, std::string_view member, double min, double max, std::string_view context) {
    const json& value = Member(object, member, context);
    if (auto v = AsNumber(value, min, max)) return *v;
    throw ContentException(
        fmt::format("{}: '{}' must be a number from {} to {}, not {}", context, member, min, max, value.dump()));
}

}  // namespace engine
