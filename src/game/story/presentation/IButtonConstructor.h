#pragma once
// Prepares a choice button for one option of a timeline level's choice.
#include <functional>

#include "game/contracts/LevelID.h"
#include "game/contracts/OutcomeType.h"
#include "game/story/levels/Option.h"

namespace game::story {

class ChoiceButton;

struct ButtonConstructionData {
    int Index = 0;                         // 0-based option index = button index
    app::OutcomeType Type = app::OutcomeType::Good;  // a constructor may change it
    app::LevelID Level;
    int ChoiceIndex = 0;                   // the choice's number as the caller passed it
    story::Option Option;
    std::function<void(int)> Callback;     // what the button's Selected calls
};

class IButtonConstructor {
public:
    virtual ~IButtonConstructor() = default;
    virtual void PrepareButton(ChoiceButton& button, ButtonConstructionData data) = 0;
};

}  // namespace game::story
