#pragma once
// How a timeline level asks the player to choose (implemented by the choice
// buttons). Callbacks may be empty.
#include <functional>
#include <vector>

#include "game/contracts/OutcomeType.h"

namespace game::story {

struct Option;  // game/story/levels/Option.h: a choice marker's answer

class IChoiceMaker {
public:
    virtual ~IChoiceMaker() = default;
    // `choiceIndex` is the 1-based number of the choice in the level; `callback`
    // receives the picked 0-based index.
    virtual void PresentChoice(const std::vector<Option>& options, int choiceIndex,
                               std::function<void(int)> callback) = 0;
    // Reveals `type` on button `index`, waits `time` seconds, hides the row, calls back.
    virtual void ShowOutcomeAndHide(int index, app::OutcomeType type, float time, std::function<void()> callback) = 0;
    // Hides everything at once, cancelling any pending reveal or hide.
    virtual void HideInstant() = 0;
};

}  // namespace game::story
