#pragma once
// Where the story goes on: a timeline and a landing point on it. Authored in
// jump markers and choice options; the game-over scenario builds one back to a
// checkpoint with ToTime. Also a notification the scenarios dispatch at run time.
//   "m_jump": { "m_timeline": "timelines/level1_b.json", "m_landing": "Bookmark", "m_time": 0, "m_bookmark": "river" }
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class TimelineAsset;
}

namespace game::story {

struct Jump {
    enum class LandingType : int32_t { Start = 0, Time = 1, Bookmark = 2 };

    // --- data ---
    engine::AssetKey m_timeline;  // the timeline file to jump to; empty: none
    LandingType m_landing = LandingType::Start;
    float m_time = 0.0f;
    std::string m_bookmark;
    // ------------

    std::string Identifier() const { return "Jump"; }

    // The timeline to jump to: the one given to ToTime, else m_timeline loaded
    // on first use (ContentException naming the file when it is bad); null for none.
    std::shared_ptr<engine::TimelineAsset> Timeline() const;
    LandingType Landing() const { return m_landing; }
    bool CanJump() const { return timeline_ != nullptr || !m_timeline.Empty(); }

    // Seconds on Timeline() to land at: 0 for Start; m_time for Time; for Bookmark
    // the time of the first Bookmark of the timeline's marker track whose tag
    // equals m_bookmark, else 0. Any other landing: ArgumentOutOfRangeException.
    double GetTime() const;

    static Jump ToTime(std::shared_ptr<engine::TimelineAsset> timeline, float time);

    static void Reflect(engine::TypeBuilder<Jump>& t);

private:
    mutable std::shared_ptr<engine::TimelineAsset> timeline_;
};

}  // namespace game::story
