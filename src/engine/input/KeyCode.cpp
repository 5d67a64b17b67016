/*
 * Converts key codes to names and back. Keys with irregular names come from one table that both
 * directions search first; digits, letters and function keys are computed, which relies on each of
 * those groups having consecutive values in the enum.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {
// The size must equal the number of rows: a spare entry would hold a null name, which both
// searches would read as text.
constexpr std::array<std::pair<KeyCode, const char*>, 10> Named{{
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
}};

int Code(KeyCode k) { return static_cast<int>(k); }
}  // namespace

std::string ToString(KeyCode key) {
    for (auto& [k, name] : Named)
        if (k == key) return name;
    const int c = Code(key);
    if (c >= Code(KeyCode::Alpha0) && c <= Code(KeyCode::Alpha9)) return "Alpha" + std::to_string(c - Code(KeyCode::Alpha0));
    // Letter codes are the lowercase ASCII values but names are uppercase: 99 is 2 past A, giving
    // "C".
    if (c >= Code(KeyCode::A) && c <= Code(KeyCode::Z)) return std::string(1, char('A' + (c - Code(KeyCode::A))));
    // Function keys count from 1: 293 - 282 + 1 gives "F12".
    if (c >= Code(KeyCode::F1) && c <= Code(KeyCode::F12)) return "F" + std::to_string(c - Code(KeyCode::F1) + 1);
    return {};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (auto& [k, n] : Named)
        if (name == n) return k;
    if (name.size() == 1) {
        const unsigned char ch = static_cast<unsigned char>(name[0]);
        if (std::isdigit(ch)) return static_cast<KeyCode>(Code(KeyCode::Alpha0) + (ch - '0'));
        if (std::isalpha(ch)) return static_cast<KeyCode>(Code(KeyCode::A) + (std::tolower(ch) - 'a'));
        return std::nullopt;
    }
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && std::isdigit(static_cast<unsigned char>(name[5])))
        return static_cast<KeyCode>(Code(KeyCode::Alpha0) + (name[5] - '0'));
    // A lone "F" was already taken as the letter above, so at least one digit must follow here.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char ch : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
            // "F12" builds 1 and then 12. "F05" also passes, as 5, while "F0" and "F13" fail the
            // range test below.
            n = n * 10 + (ch - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(Code(KeyCode::F1) + n - 1);
    }
    return std::nullopt;
}

}  // namespace engine
