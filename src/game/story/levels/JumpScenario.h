#pragma once
// A jump (from a choice option, a game over or a jump marker): the director
// switches to the jump's timeline, starts it and lands at the jump's time. A
// jump without a timeline changes nothing; the current timeline goes on.
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/Jump.h"
#include "game/story/levels/JumpMarker.h"

namespace game::story {

inline void JumpTo(engine::PlayableDirector* director, const Jump& jump) {
    if (!director || !jump.CanJump()) return;
    auto timeline = jump.Timeline();
    const double time = jump.GetTime();
    director->Play(std::move(timeline));
    director->SetTime(time);
}

class JumpScenario : public IScenario<Jump> {
public:
    explicit JumpScenario(engine::Ref<engine::PlayableDirector> director) : director(director) {}
    void OnNotify(const Jump& jump, EntryPoint&) override { JumpTo(director.Get(), jump); }

private:
    engine::Ref<engine::PlayableDirector> director;
};

class JumpMarkerScenario : public IScenario<JumpMarker> {
public:
    explicit JumpMarkerScenario(engine::Ref<engine::PlayableDirector> director) : director(director) {}
    void OnNotify(const JumpMarker& marker, EntryPoint&) override { JumpTo(director.Get(), marker.GetJump()); }

private:
    engine::Ref<engine::PlayableDirector> director;
};

}  // namespace game::story
