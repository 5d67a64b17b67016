#pragma once
// Checked reading of loaded JSON files: parsing with bounded nesting, and
// numbers that must fit where they go. Every loader reads its numbers through
// here, so that `1e400`, `1e10` for a width or `4294967297` for a format never
// wrap, truncate or reach a float-to-int conversion out of range.
//
//   auto doc = JsonRead::Parse(text, "pages/rose/page.json");
//   int width = int(JsonRead::ReadInt(doc, "width", 1, 16384, "pages/rose/page.json"));
//
// `context` names the file, and the element when the member sits inside one
// ("book.json: m_pageMetas[3]"). Failures throw ContentException:
//   "<context>: 'width' must be an integer from 1 to 16384, not 10000000000.0"
// An integer member accepts JSON integers and numbers with an integral value
// (512.0); a number member accepts any finite JSON number in [min, max].
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonRead {
public:
    // Deepest nesting of arrays and objects a file may have. Deeper text is
    // rejected before it is parsed, so that nothing recursive ever sees it.
    static constexpr int MaxDepth = 512;

    // Parses `text`: bad syntax, numbers beyond a double's range (1e400),
    // nesting deeper than MaxDepth and an empty text all throw
    // ContentException "<file>: invalid JSON at line L, column C: ...".
    static nlohmann::json Parse(std::string_view text, std::string_view file);
    // Reads and parses a file; a missing or unreadable file (a folder, say)
    // throws ContentException "<label>: cannot read it (<why>)".
    static nlohmann::json ParseFile(const std::filesystem::path& file, std::string_view label = {});
    // Where text first nests deeper than `maxDepth` (byte offset), if it does.
    static std::optional<size_t> FindTooDeep(std::string_view text, int maxDepth = MaxDepth);

    // A required member of `object` (which must be an object).
    static int64_t ReadInt(const nlohmann::json& object, std::string_view member, int64_t min, int64_t max,
                           std::string_view context);
    static double ReadNumber(const nlohmann::json& object, std::string_view member, double min, double max,
                             std::string_view context);
    // The same for an optional member: `fallback` when it is absent.
    static int64_t ReadIntOr(const nlohmann::json& object, std::string_view member, int64_t fallback, int64_t min,
                             int64_t max, std::string_view context);

    // A value itself, for readers that recover instead of failing: nothing
    // when `value` is not an integer (or integral number) in [min, max].
    static std::optional<int64_t> AsInt(const nlohmann::json& value, int64_t min, int64_t max);
    static std::optional<double> AsNumber(const nlohmann::json& value, double min, double max);
};

}  // namespace engine
