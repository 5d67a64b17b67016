/*
 * Advances the registered directors once per frame, in the Timelines phase. Add and Remove keep a
 * list of weak-style references without duplicates, and OnFrame walks a copy of it, then drops
 * entries whose director is gone.
 */
#include "engine/timeline/TimelineSystem.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {

TimelineSystem::TimelineSystem(World& world) : world_(world) { world_.RunInPhase(FramePhase::Timelines, this); }

void TimelineSystem::Add(PlayableDirector* director) {
    if (std::find(directors_.begin(), directors_.end(), director) == directors_.end()) directors_.emplace_back(director);
}

void TimelineSystem::Remove(PlayableDirector* director) {
    std::erase_if(directors_, [director](const Ref<PlayableDirector>& d) { return d.Get() == director || !d; });
}

void TimelineSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Timelines) return;
    const TimeState& time = world_.GetTimeState();
    auto snapshot = directors_;  // receivers may enable or disable directors
    for (auto& ref : snapshot) {
        PlayableDirector* d = ref.Get();
        // Checked at each turn, since an earlier director's receivers may have destroyed, disabled
        // or stopped this one.
        if (!d || !d->IsActiveAndEnabled() || !d->IsPlaying()) continue;
        // Caught per director, so one failure is logged and the others still advance.
        try {
            d->Advance(d->m_unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
        } catch (const std::exception& e) {
            Log::Error("TimelineSystem", "{} failed: {}", World::Describe(d), e.what());
        }
    }
    std::erase_if(directors_, [](const Ref<PlayableDirector>& d) { return !d; });
}

}  // namespace engine
