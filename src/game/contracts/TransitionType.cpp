/*
 * Registers the transition names with reflection, pairing each string with its enumerator; a new
 * enumerator needs a pair of its own here to be known by name.
 */
#include "game/contracts/TransitionType.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_ENUM(game::TransitionType, {{"Simultaneous", game::TransitionType::Simultaneous},
                                            {"HideThenShow", game::TransitionType::HideThenShow},
                                            {"ShowThenHide", game::TransitionType::ShowThenHide},
                                            {"OnlyShow", game::TransitionType::OnlyShow},
                                            {"OnlyHide", game::TransitionType::OnlyHide}})
