/*
 * Drops a reveal whose attempt number differs from the shared state's, then shows the picked
 * option's outcome before the optional listener hears that the choice ended.
 */
#include "game/story/levels/RevealScenario.h"

namespace game::story {

void RevealScenario::OnNotify(const ChoiceReveal& reveal, EntryPoint&) {
    if (reveal.AttemptIndex() != state->AttemptIndex) return;
    if (!state->SelectedOption) return;  // nothing was picked in this attempt
    const app::OutcomeType outcome = state->SelectedOption->Type();
    choiceMaker->ShowOutcomeAndHide(state->SelectedOptionIndex, outcome, reveal.StayTime(), nullptr);
    if (listener) listener->OnChoiceEnded(state->CurrentChoice, outcome);
}

}  // namespace game::story
