/*
 * Turns an authored or built jump into a timeline and a landing time. Reflection covers the four
 * data fields, while the loaded timeline sits in an unreflected cache that Timeline() fills and
 * bookmark landings search.
 */
#include "game/story/levels/Jump.h"

#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/story/levels/Bookmark.h"

ENGINE_REGISTER_ENUM(game::story::Jump::LandingType, {{"Start", game::story::Jump::LandingType::Start},
                                                      {"Time", game::story::Jump::LandingType::Time},
                                                      {"Bookmark", game::story::Jump::LandingType::Bookmark}})
ENGINE_REGISTER_STRUCT(game::story::Jump, "Jump")

namespace game::story {

void Jump::Reflect(engine::TypeBuilder<Jump>& t) {
    t.Field("m_timeline", &Jump::m_timeline).Field("m_landing", &Jump::m_landing).Field("m_time", &Jump::m_time).Field("m_bookmark", &Jump::m_bookmark);
}

std::shared_ptr<engine::TimelineAsset> Jump::Timeline() const {
    // The cache is mutable so that this const method can fill it; copies of the jump made
    // afterwards share the loaded asset.
    if (!timeline_ && !m_timeline.Empty()) timeline_ = engine::TimelineAsset::LoadKey(m_timeline.key);
    return timeline_;
}

double Jump::GetTime() const {
    switch (m_landing) {
        case LandingType::Start: return 0.0;
        case LandingType::Time: return m_time;
        case LandingType::Bookmark: {
            auto timeline = Timeline();
            const engine::TrackAsset* track = timeline ? timeline->MarkerTrack() : nullptr;
            if (!track) return 0.0;
            for (auto& marker : track->Markers())
                if (auto* bookmark = dynamic_cast<const Bookmark*>(marker.get()); bookmark && bookmark->m_tag == m_bookmark) return bookmark->Time();
            return 0.0;
        }
    }
    // Reached only by a value outside the three enumerators, since each case returns.
    throw engine::ArgumentOutOfRangeException("m_landing", std::to_string(static_cast<int32_t>(m_landing)));
}

Jump Jump::ToTime(std::shared_ptr<engine::TimelineAsset> timeline, float time) {
    Jump jump;
    // The cache is filled directly and m_timeline stays empty, so a null timeline here gives a
    // jump whose CanJump() is false.
    jump.timeline_ = std::move(timeline);
    jump.m_landing = LandingType::Time;
    jump.m_time = time;
    return jump;
}

}  // namespace game::story
