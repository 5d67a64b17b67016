#pragma once
// C#-style composite formats for UI texts: "{0}", "{1:D2}", "{0:F1}",
// "{0:N0}"... Converted once per format string into fmt's syntax
// ("{0}", "{1:02d}", "{0:.1f}") and filled by fmt. Literal braces are
// "{{" and "}}" in both. A malformed format or an argument index out of
// range fails with an ArgumentException naming the format.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

namespace engine {

// The fmt equivalent of a C#-style format. Supported specifiers: D<n> (integers,
// zero-padded), F<n> and N<n> (fixed decimals; N without thousands
// separators), X<n> / x<n> (hex), and none.
std::string ConvertCSharpFormat(std::string_view format);
// The specifier letter used with each argument index ('\0' for none), so that an
// integer given to F or N is formatted as a number with decimals, as C# does.
std::vector<char> FormatSpecifierKinds(std::string_view format);

namespace text_format_detail {
template <typename T>
void Push(fmt::dynamic_format_arg_store<fmt::format_context>& store, const T& value, char kind) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') return store.push_back(double(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (kind == 'D' || kind == 'd' || kind == 'X' || kind == 'x') return store.push_back((long long)(value));
    }
    store.push_back(value);
}
}  // namespace text_format_detail

[[noreturn]] void ThrowFormatError(std::string_view format, const char* reason);

template <typename... Args>
std::string FormatText(std::string_view format, const Args&... args) {
    const std::string converted = ConvertCSharpFormat(format);
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    const std::vector<char> kinds = FormatSpecifierKinds(format);
    size_t index = 0;
    ((text_format_detail::Push(store, args, index < kinds.size() ? kinds[index] : '\0'), ++index), ...);
    try {
        return fmt::vformat(converted, store);
    } catch (const fmt::format_error& e) {
        ThrowFormatError(format, e.what());
    }
}

}  // namespace engine
