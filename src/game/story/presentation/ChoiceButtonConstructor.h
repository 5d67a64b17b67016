#pragma once
// Prepares choice buttons with the special-option rule: a one-time special
// option shows as rewarded (Special) until it has been picked once, then as a
// plain Good option. Bought options are remembered in the preferences store
// under "BuyChoice_{story}_{level}_{choice}_{button}".
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/story/pages/OutcomeConfig.h"
#include "game/story/presentation/IButtonConstructor.h"

namespace game::story {

class SpecialsButtonConstructor : public engine::Component, public IButtonConstructor {
public:
    static constexpr const char* BUY_CHOICE_KEY = "BuyChoice_{0}_{1}_{2}_{3}";

    // --- scene data ---
    OutcomeConfig m_config;
    // ------------------

    static void Reflect(engine::TypeBuilder<SpecialsButtonConstructor>& t);
    void PrepareButton(ChoiceButton& button, ButtonConstructionData data) override;

    static std::string BuyChoiceKey(const app::LevelID& level, int choiceIndex, int buttonIndex);
};

}  // namespace game::story
