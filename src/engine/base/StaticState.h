#pragma once
// Process-wide state (static facades, one-time flags) registers a reset here so
// that every new World, and so every test, starts from a clean process state.
#include <functional>

namespace engine {

class StaticState {
public:
    // Registers `reset`, run by ResetAll in registration order. Use from a
    // static initialiser: `static const bool registered = StaticState::OnReset(...)`.
    static bool OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
