/*
 * Translates C#-style format strings into fmt's syntax and reads out which specifier letter each
 * argument has. ConvertCSharpFormat copies literal text, keeps doubled braces escaped and passes
 * each specifier through ConvertSpecifier, so "Lv {0:D2}" becomes "Lv {0:02d}"; malformed input
 * ends in an ArgumentException. FormatSpecifierKinds walks the same braces on the original string
 * but does not report errors.
 */
#include "engine/ui/TextFormat.h"

#include <cctype>
#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
// One C#-style specifier ("D2", "F1", "N0", "X") as fmt's.
std::string ConvertSpecifier(std::string_view specifier, std::string_view format) {
    if (specifier.empty()) return {};
    const char kind = specifier[0];
    std::string digits(specifier.substr(1));
    // Whatever follows the letter must be digits, since it is pasted unchanged into fmt's
    // specifier.
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            throw ArgumentException("Bad format specifier '" + std::string(specifier) + "' in \"" + std::string(format) + "\"");
    switch (kind) {
        // D3 becomes "03d", padding with zeros to a width of 3; a bare D sets no width.
        case 'D': case 'd': return digits.empty() ? "d" : "0" + digits + "d";
        case 'F': case 'f': return "." + (digits.empty() ? std::string("2") : digits) + "f";
        // N takes the same form as F: N0 becomes ".0f", and a bare N gets two decimals.
        case 'N': case 'n': return "." + (digits.empty() ? std::string("2") : digits) + "f";
        case 'X': return digits.empty() ? "X" : "0" + digits + "X";
        case 'x': return digits.empty() ? "x" : "0" + digits + "x";
        default: break;
    }
    throw ArgumentException("Bad format specifier '" + std::string(specifier) + "' in \"" + std::string(format) + "\"");
}
}  // namespace

std::string ConvertCSharpFormat(std::string_view format) {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += "{{";
                ++i;
                continue;
            }
            const size_t close = format.find('}', i);
            if (close == std::string_view::npos)
                throw ArgumentException("Unclosed '{' in format \"" + std::string(format) + "\"");
            // Between the braces, without them: for "{0:D2}" this is "0:D2", which splits at the
            // colon into index and specifier.
            const std::string_view inside = format.substr(i + 1, close - i - 1);
            const size_t colon = inside.find(':');
            // With no colon, npos makes this the whole of inside. The digit check that follows
            // also rejects C# alignment such as {0,5}.
            const std::string_view index = inside.substr(0, colon);
            if (index.empty() || index.find_first_not_of("0123456789") != std::string_view::npos)
                throw ArgumentException("Bad argument index '{" + std::string(inside) + "}' in format \"" + std::string(format) + "\"");
            out += '{';
            out += index;
            if (colon != std::string_view::npos) {
                const std::string specifier = ConvertSpecifier(inside.substr(colon + 1), format);
                // "{0:}" has an empty specifier and comes out as plain "{0}".
                if (!specifier.empty()) out += ':' + specifier;
            }
            out += '}';
            i = close;
        } else if (c == '}') {
            // A doubled brace is consumed as a pair and written as a pair, because fmt uses the
            // same escape.
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            else throw ArgumentException("Unmatched '}' in format \"" + std::string(format) + "\"");
            out += "}}";
        } else {
            out += c;
        }
    }
    return out;
}

// The result is indexed by argument number, with '\0' where no specifier was given: "{1:D2} {0}"
// yields '\0' and 'D'. If an argument appears several times, the last specifier wins, and a later
// plain {0} does not clear it.
std::vector<char> FormatSpecifierKinds(std::string_view format) {
    std::vector<char> kinds;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{') continue;
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) break;
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        size_t index = 0;
        for (char c : inside.substr(0, colon)) {
            if (c < '0' || c > '9') break;
            index = index * 10 + size_t(c - '0');
        }
        // The bound keeps a huge index in the text from growing the vector; such arguments are
        // left out.
        if (index < 64) {
            if (kinds.size() <= index) kinds.resize(index + 1, '\0');
            if (colon != std::string_view::npos && colon + 1 < inside.size()) kinds[index] = inside[colon + 1];
        }
        i = close;
    }
    return kinds;
}

// Does not return: the reason is always thrown on as an ArgumentException that quotes the format.
void ThrowFormatError(std::string_view format, const char* reason) {
    throw ArgumentException("Cannot fill format \"" + std::string(format) + "\": " + reason);
}

}  // namespace engine
