#pragma once
// A choice point: the story pauses and the player picks one of the options.
#include <vector>

#include "engine/timeline/Marker.h"
#include "game/story/levels/Option.h"

namespace game::story {

struct ChoiceMarker : engine::Marker {
    std::vector<Option> m_options;  // --- timeline data
    const std::vector<Option>& Options() const { return m_options; }
    std::string Identifier() const override { return "Choice Marker"; }
    static void Reflect(engine::TypeBuilder<ChoiceMarker>& t);
};

}  // namespace game::story
