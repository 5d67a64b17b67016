#pragma once
// The reveal of a picked option's outcome, a while after the pick; a reveal
// from an attempt that a revive has replaced is dropped.
#include <memory>

#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/ILevelListener.h"
#include "game/story/levels/ChoiceReveal.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/State.h"

namespace game::story {

class RevealScenario : public IScenario<ChoiceReveal> {
public:
    RevealScenario(std::shared_ptr<State> state, std::shared_ptr<IChoiceMaker> choiceMaker, std::shared_ptr<app::ILevelListener> listener)
        : state(std::move(state)), choiceMaker(std::move(choiceMaker)), listener(std::move(listener)) {}
    void OnNotify(const ChoiceReveal& reveal, EntryPoint& input) override;

private:
    std::shared_ptr<State> state;
    std::shared_ptr<IChoiceMaker> choiceMaker;
    std::shared_ptr<app::ILevelListener> listener;
};

}  // namespace game::story
