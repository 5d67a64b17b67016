#pragma once
// A speech bubble over the character bound to the marker's track.
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/story/levels/BubbleMarker.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/ISpeechBubble.h"

namespace game::story {

class BubbleScenario : public IScenario<BubbleMarker> {
public:
    explicit BubbleScenario(ISpeechBubble* bubble) : bubble(bubble) {}
    void OnNotify(const BubbleMarker& marker, EntryPoint&) override {
        if (!bubble) return;
        auto* thinker = dynamic_cast<engine::skeleton::SkeletonRenderer*>(marker.Context.Get());
        bubble->ShowBubble(thinker, marker.Message(), marker.Duration(), marker.BoneName());
    }

private:
    ISpeechBubble* bubble;  // a component of the level scene, which outlives the play
};

}  // namespace game::story
