#pragma once
// Keys the game polls by code. The values are the ASCII codes of the keys
// that have one (the top-row digits are 48..57, Escape 27), so a key code read
// from content or a script means the same key everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// "Escape", "Alpha1", "A", "F12"... ; "" for codes without a name.
std::string ToString(KeyCode key);
// The key of a name as ToString writes it; also "1".."9", "0" and single
// letters in either case. Empty for unknown names.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
