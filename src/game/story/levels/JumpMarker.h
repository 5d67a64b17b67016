#pragma once
// Continues the story elsewhere: another timeline, or another time of this one.
#include "engine/timeline/Marker.h"
#include "game/story/levels/Jump.h"

namespace game::story {

struct JumpMarker : engine::Marker {
    Jump m_jump;  // --- timeline data; every marker owns its own
    const Jump& GetJump() const { return m_jump; }
    void SetJump(Jump jump) { m_jump = std::move(jump); }
    std::shared_ptr<engine::TimelineAsset> Timeline() const { return m_jump.Timeline(); }
    Jump::LandingType Landing() const { return m_jump.Landing(); }
    bool CanJump() const { return m_jump.CanJump(); }
    double GetTime() const { return m_jump.GetTime(); }
    std::string Identifier() const override { return "Jump Marker"; }
    static void Reflect(engine::TypeBuilder<JumpMarker>& t);
};

}  // namespace game::story
