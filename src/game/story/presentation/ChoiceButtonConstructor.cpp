/*
 * Turns one option of a choice into a ready button. The outcome type is settled first, because the
 * style and the click handler both depend on it; index, icon, handler and style are then written
 * to the button. For a one-time special, a flag in the preferences picks the type, and the wrapped
 * callback sets that same flag.
 */
#include "game/story/presentation/ChoiceButtonConstructor.h"

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/Story.h"
#include "game/story/presentation/ChoiceButton.h"

namespace game::story {

using app::OutcomeType;

void SpecialsButtonConstructor::Reflect(engine::TypeBuilder<SpecialsButtonConstructor>& t) {
    t.Field("m_config", &SpecialsButtonConstructor::m_config);
}

// The arguments fill the pattern in order: level index 4, choice 1 and button 2 give a key ending
// in "_4_1_2". Changing the pattern or the order makes options already bought read as unbought.
std::string SpecialsButtonConstructor::BuyChoiceKey(const app::LevelID& level, int choiceIndex, int buttonIndex) {
    return fmt::format(fmt::runtime(BUY_CHOICE_KEY), app::ToString(level.Story()), level.Index(), choiceIndex, buttonIndex);
}

void SpecialsButtonConstructor::PrepareButton(ChoiceButton& button, ButtonConstructionData data) {
    if (data.Type == OutcomeType::OneTimeSpecial) {
        const std::string key = BuyChoiceKey(data.Level, data.ChoiceIndex, data.Index);
        if (engine::Prefs::GetInt(key, 0) != 0) {
            data.Type = OutcomeType::Good;
        } else {
            data.Type = OutcomeType::Special;
            // Remembered only when this very button is the one picked.
            data.Callback = [inner = std::move(data.Callback), key, own = data.Index](int picked) {
                // The inner callback runs before the flag is written, so it still sees the option
                // as unbought.
                if (inner) inner(picked);
                if (picked == own) engine::Prefs::SetInt(key, 1);
            };
        }
    }
    button.SetIndex(data.Index);
    button.SetIcon(data.Option.Icon());
    if (data.Callback) button.Selected.Subscribe(data.Callback);
    button.PrepareStyle(m_config.GetStyle(data.Type));
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::SpecialsButtonConstructor, "SpecialsButtonConstructor")
