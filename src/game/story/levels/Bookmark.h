#pragma once
// A named landing point for jumps; only marks a place, never delivered.
#include <string>

#include "engine/timeline/Marker.h"

namespace game::story {

struct Bookmark : engine::Marker {
    std::string m_tag;  // --- timeline data
    const std::string& Tag() const { return m_tag; }
    bool IsNotification() const override { return false; }
    std::string Identifier() const override { return "Bookmark"; }
    static void Reflect(engine::TypeBuilder<Bookmark>& t);
};

}  // namespace game::story
