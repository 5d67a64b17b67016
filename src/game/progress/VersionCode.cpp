/*
 * Turns version text into three numbers and back, and hashes them. Bad input never fails; it
 * becomes 0 in the part concerned.
 */
#include "game/progress/VersionCode.h"

#include <fmt/format.h>

#include <charconv>

namespace game::progress {

namespace {
int32_t ReadPart(std::string_view part) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be a number: "2b", an empty part and a value too large for int32_t all
    // give 0.
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    return value;
}
}  // namespace

VersionCode VersionCode::Parse(std::string_view text) {
    int32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        size_t dot = text.find('.');
        parts[i] = ReadPart(text.substr(0, dot));
        // Stops at the last part, so "2.4" gives 2, 4, 0.
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

std::string VersionCode::ToString() const { return fmt::format("{0}.{1}.{2}", Major, Minor, Patch); }

int32_t VersionCode::GetHashCode() const {
    // In 32-bit wrapping arithmetic, as the stored hash was defined.
    uint32_t h = static_cast<uint32_t>(Minor) ^ (static_cast<uint32_t>(Major) * 397u);
    // For 1.1.5: 1 ^ 397 is 396, times 397 is 157212, and ^ 5 gives 157209.
    h = (h * 397u) ^ static_cast<uint32_t>(Patch);
    return static_cast<int32_t>(h);
}

}  // namespace game::progress
