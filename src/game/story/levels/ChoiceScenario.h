#pragma once
// A choice marker: freezes the frame just after the marker, presents the
// options, and on the pick continues the story (the option's jump, or on from
// where it paused) and schedules the reveal of the outcome.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/ILevelListener.h"
#include "game/story/levels/ChoiceMarker.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/State.h"

namespace game::story {

class ChoiceScenario : public IScenario<ChoiceMarker> {
public:
    // The frame shown frozen while the player chooses: a single-precision 0.016 s after the marker.
    static constexpr double FreezeOffset = static_cast<double>(0.016f);

    ChoiceScenario(std::shared_ptr<State> state, std::shared_ptr<IChoiceMaker> choiceMaker,
                   engine::Ref<engine::PlayableDirector> director, std::shared_ptr<app::ILevelListener> listener)
        : state(std::move(state)), choiceMaker(std::move(choiceMaker)), director(director), listener(std::move(listener)) {}
    void OnNotify(const ChoiceMarker& choice, EntryPoint& input) override;

private:
    void OnChoice(const ChoiceMarker& choice, int index, EntryPoint& input);

    std::shared_ptr<State> state;
    std::shared_ptr<IChoiceMaker> choiceMaker;
    engine::Ref<engine::PlayableDirector> director;
    std::shared_ptr<app::ILevelListener> listener;
};

}  // namespace game::story
