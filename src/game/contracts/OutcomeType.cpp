/*
 * Gives outcomes their text form and registers the same names with the engine's reflection. The
 * names are written out in both places, so a new member has to be added to each.
 */
#include "game/contracts/OutcomeType.h"

#include "engine/reflect/Reflect.h"

namespace game::app {

std::string ToString(OutcomeType outcome) {
    switch (outcome) {
        case OutcomeType::Good: return "Good";
        case OutcomeType::Bad: return "Bad";
        case OutcomeType::Special: return "Special";
        case OutcomeType::OneTimeSpecial: return "OneTimeSpecial";
    }
    // Reached only by a value outside the enumeration, such as 7 cast to OutcomeType, which yields
    // "7".
    return std::to_string(static_cast<int32_t>(outcome));
}

}  // namespace game::app

ENGINE_REGISTER_ENUM(game::app::OutcomeType, {{"Good", game::app::OutcomeType::Good},
                                              {"Bad", game::app::OutcomeType::Bad},
                                              {"Special", game::app::OutcomeType::Special},
                                              {"OneTimeSpecial", game::app::OutcomeType::OneTimeSpecial}})
