#pragma once
// Serialises records declared with ENGINE_JSON_RECORD to the compact stored
// form ({"m_data":[{"m_id":1,"m_endTime":5249492652430000000}]}: members in
// declaration order, no spaces) and parses them back.
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/json/JsonParseException.h"
#include "engine/json/JsonRecord.h"

namespace engine {

class JsonUtility {
public:
    template <json_detail::Record T>
    static std::string ToJson(const T& record) {
        json_detail::Out out;
        json_detail::WriteValue(out, record);
        return Dump(out);
    }

    // Throws JsonParseException when `text` is not JSON or not an object of
    // T's shape. Missing members keep their default value.
    template <json_detail::Record T>
    static T FromJson(std::string_view text) {
        json_detail::In document = Parse(text);
        T record{};
        try {
            json_detail::ReadValue(document, record);
        } catch (json_detail::ShapeError& error) {
            ThrowShape(error);
        }
        return record;
    }

    // Like FromJson, but reports failure instead of throwing; `out` is only
    // changed on success.
    template <json_detail::Record T>
    static bool TryFromJson(std::string_view text, T& out) {
        try {
            out = FromJson<T>(text);
            return true;
        } catch (const JsonParseException&) {
            return false;
        }
    }

    // For stored records: text that cannot be read gives `fallback`, with a
    // warning line "[className] ..." saying what was wrong.
    template <json_detail::Record T>
    static T FromJsonOr(std::string_view text, T fallback, std::string_view className) {
        try {
            return FromJson<T>(text);
        } catch (const JsonParseException& error) {
            Log::Warning(className, "stored record cannot be read ({}); using the default", error.what());
            return fallback;
        }
    }

private:
    static std::string Dump(const json_detail::Out& out);
    static json_detail::In Parse(std::string_view text);
    [[noreturn]] static void ThrowShape(const json_detail::ShapeError& error);
};

}  // namespace engine
