#pragma once
// C#-style composite formats for UI texts: "{0}", "{1:D2}", "{0:F1}",
// "{0:N0}"... Converted once per format string into fmt's syntax
// ("{0}", "{1:02d}", "{0:.1f}") and filled by fmt. Literal braces are
// "{{" and "}}" in both. A malformed format or an argument index out of
// range fails with an ArgumentException naming the format.
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

namespace engine {

// The fmt equivalent of a C#-style format. Supported specs: D<n> (integers,
// zero-padded), F<n> / N<n> (fixed decimals; N adds thousands separators as
// ',' only for integers' N0), X / x (hex), and none.
std::string ConvertCSharpFormat(std::string_view format);

[[noreturn]] void ThrowFormatError(std::string_view format, const char* reason);

template <typename... Args>
std::string FormatText(std::string_view format, const Args&... args) {
    const std::string converted = ConvertCSharpFormat(format);
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(args), ...);
    try {
        return fmt::vformat(converted, store);
    } catch (const fmt::format_error& e) {
        ThrowFormatError(format, e.what());
    }
}

}  // namespace engine
