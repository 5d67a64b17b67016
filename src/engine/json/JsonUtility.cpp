/*
 * Turns record trees into compact JSON text and stored text back into a parsed tree, and words the
 * errors raised on the way. Reading runs a depth check, then the parser, then the record
 * templates, which throw a ShapeError where a value does not fit. That error gathers its path as
 * it unwinds, and ThrowShape finally turns it into a JsonParseException of kind WrongShape, while
 * text that does not parse gives kind NotJson.
 */
#include "engine/json/JsonUtility.h"

#include <fmt/format.h>

#include "engine/json/JsonRead.h"

namespace engine {

namespace json_detail {

namespace {
std::string Describe(const In& value) {
    switch (value.type()) {
        case In::value_t::null: return "null";
        case In::value_t::boolean: return "a boolean";
        case In::value_t::number_integer:
        case In::value_t::number_unsigned: return "an integer";
        // Goes by the stored type, not the value: 5.0 is held as a float, so an integer field
        // rejects it with this wording.
        case In::value_t::number_float: return "a fractional number";
        case In::value_t::string: return "a string";
        case In::value_t::array: return "an array";
        case In::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}
}  // namespace

void ThrowShape(std::string_view expected, const In& found) {
    throw ShapeError{{}, fmt::format("expected {}, found {}", expected, Describe(found))};
}

void ThrowOutOfRange(const In& found, int bits, bool isSigned) {
    throw ShapeError{{}, fmt::format("{} is out of range for a {}-bit {} integer", found.dump(), bits,
                                     isSigned ? "signed" : "unsigned")};
}

// Runs from the innermost member outwards, so names go in front. For a bad m_id in the third
// element of m_data the path grows "m_id", "[2].m_id", "m_data[2].m_id"; no dot is put before a
// bracket.
void PrependMember(ShapeError& error, std::string_view name) {
    bool separator = !error.path.empty() && error.path.front() != '[';
    error.path = fmt::format("{}{}{}", name, separator ? "." : "", error.path);
}

void PrependIndex(ShapeError& error, size_t index) {
    bool separator = !error.path.empty() && error.path.front() != '[';
    error.path = fmt::format("[{}]{}{}", index, separator ? "." : "", error.path);
}

}  // namespace json_detail

std::string JsonUtility::Dump(const json_detail::Out& out) {
    // Invalid UTF-8 in a string field is replaced rather than failing the whole save.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

json_detail::In JsonUtility::Parse(std::string_view text) {
    // Must come before the parse, which would otherwise build the over-deep tree. The offset is
    // zero-based, hence the + 1 in the message.
    if (auto at = JsonRead::FindTooDeep(text))
        throw JsonParseException(JsonParseException::Kind::NotJson,
                                 fmt::format("not valid JSON (at byte {}): nested deeper than {} levels", *at + 1,
                                             JsonRead::MaxDepth));
    // parse_error derives from exception, so its handler has to stay first or the byte position
    // would be lost.
    try {
        return json_detail::In::parse(text.begin(), text.end());
    } catch (const json_detail::In::parse_error& error) {
        throw JsonParseException(JsonParseException::Kind::NotJson,
                                 fmt::format("not valid JSON (at byte {}): {}", error.byte, error.what()));
    } catch (const json_detail::In::exception& error) {
        // A number beyond a double's range (1e400) is out_of_range, not parse_error.
        throw JsonParseException(JsonParseException::Kind::NotJson, fmt::format("not valid JSON: {}", error.what()));
    }
}

void JsonUtility::ThrowShape(const json_detail::ShapeError& error) {
    // The path is still empty when the document itself has the wrong type, such as an array where
    // the record's object is expected.
    std::string where = error.path.empty() ? "the top level" : error.path;
    throw JsonParseException(JsonParseException::Kind::WrongShape,
                             fmt::format("wrong shape at {}: {}", where, error.problem));
}

}  // namespace engine
