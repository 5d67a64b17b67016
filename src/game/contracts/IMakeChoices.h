#pragma once
// How a page-based level asks the player to choose: the choice buttons show
// the options, report the picked index, reveal its outcome and go away.
// Callbacks may be empty.
#include <functional>
#include <vector>

#include "game/contracts/OutcomeType.h"

namespace game::story {

struct ChoiceOption;  // game/story/pages/ChoiceOption.h: icon, type, cutscene

class IMakeChoices {
public:
    virtual ~IMakeChoices() = default;
    // Shows one button per option; `callback` receives the picked index in `options`.
    virtual void AskForChoice(const std::vector<ChoiceOption>& options,
                              std::function<void(int)> callback) = 0;
    // Reveals `type` on button `index`; `callback` when the reveal has ended.
    virtual void ShowOutcome(int index, app::OutcomeType type, std::function<void()> callback) = 0;
    // Animates every button out; `callback` when the last has gone.
    virtual void HideChoices(std::function<void()> callback) = 0;
};

}  // namespace game::story
