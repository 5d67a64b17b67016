/*
 * Gives stories their text form and registers the same names with the engine's reflection.
 * LevelID::ToString builds on this text, so level 2 of GirlStory reads "GirlStory:2".
 */
#include "game/contracts/Story.h"

#include "engine/reflect/Reflect.h"

namespace game::app {

std::string ToString(Story story) {
    switch (story) {
        case Story::None: return "None";
        case Story::TovikStory: return "TovikStory";
        case Story::GirlStory: return "GirlStory";
        case Story::ManiacEarlySpaceLate: return "ManiacEarlySpaceLate";
        case Story::ManiacLateSpaceEarly: return "ManiacLateSpaceEarly";
        case Story::ManiacEarlySpaceEarly: return "ManiacEarlySpaceEarly";
    }
    // No default case above: a number without a member, such as 9, falls through to here and
    // becomes "9".
    return std::to_string(static_cast<int32_t>(story));
}

}  // namespace game::app

// These names repeat the ones in ToString; adding or renaming a story means changing both lists.
ENGINE_REGISTER_ENUM(game::app::Story, {{"None", game::app::Story::None},
                                        {"TovikStory", game::app::Story::TovikStory},
                                        {"GirlStory", game::app::Story::GirlStory},
                                        {"ManiacEarlySpaceLate", game::app::Story::ManiacEarlySpaceLate},
                                        {"ManiacLateSpaceEarly", game::app::Story::ManiacLateSpaceEarly},
                                        {"ManiacEarlySpaceEarly", game::app::Story::ManiacEarlySpaceEarly}})
