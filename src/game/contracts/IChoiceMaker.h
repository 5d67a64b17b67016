#pragma once
// The choice buttons as a timeline level sees them: present the options of a
// choice marker, reveal the picked option's outcome, hide.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/contracts/OutcomeType.h"

namespace game::story {

struct Option;  // game/story/levels/Option.h

class IChoiceMaker {
public:
    virtual ~IChoiceMaker() = default;
    // One button per option; `callback` gets the picked option's index in
    // `options`, once. `choiceIndex` is the 1-based number of the choice in the level.
    virtual void PresentChoice(const std::vector<Option>& options, int32_t choiceIndex,
                               std::function<void(int32_t)> callback) = 0;
    // Reveals `type` on button `index`, keeps it `time` seconds, hides the row,
    // then calls `callback` (may be empty).
    virtual void ShowOutcomeAndHide(int32_t index, app::OutcomeType type, float time,
                                    std::function<void()> callback) = 0;
    // Hides everything at once, cancelling any pending reveal or hide.
    virtual void HideInstant() = 0;
};

}  // namespace game::story
