/*
 * Looks up the style of an outcome, and binds the outcome and choice option structs to their keys
 * in data.
 */
#include "game/story/pages/OutcomeConfig.h"

#include "engine/reflect/Reflect.h"
#include "game/story/pages/ChoiceOption.h"

namespace game::story {

OutcomeConfig::Style OutcomeConfig::GetStyle(app::OutcomeType type) const {
    for (const Style& style : m_outcomeStyles)
        if (style.m_type == type) return style;
    // Its m_type is Good whatever type was asked for, and it is neither shiny nor rewarded, so an
    // option without a style entry asks for no advert.
    return Style{};
}

void OutcomeConfig::Style::Reflect(engine::TypeBuilder<Style>& t) {
    t.Field("m_type", &Style::m_type)
        .Field("m_borderColor", &Style::m_borderColor)
        .Field("m_progressColor", &Style::m_progressColor)
        .Field("m_overlayIcon", &Style::m_overlayIcon)
        .Field("m_badge", &Style::m_badge)
        .Field("m_isShiny", &Style::m_isShiny)
        .Field("m_isRewarded", &Style::m_isRewarded)
        .Field("m_startingColor", &Style::m_startingColor);
}

void OutcomeConfig::Reflect(engine::TypeBuilder<OutcomeConfig>& t) { t.Field("m_outcomeStyles", &OutcomeConfig::m_outcomeStyles); }

// The key is m_cutScene with a capital S here, unlike the m_cutscene of a page record.
void ChoiceOption::Reflect(engine::TypeBuilder<ChoiceOption>& t) {
    t.Field("m_type", &ChoiceOption::m_type).Field("m_icon", &ChoiceOption::m_icon).Field("m_cutScene", &ChoiceOption::m_cutScene);
}

}  // namespace game::story

ENGINE_REGISTER_STRUCT(game::story::OutcomeConfig::Style, "OutcomeStyle")
ENGINE_REGISTER_STRUCT(game::story::OutcomeConfig, "OutcomeConfig")
ENGINE_REGISTER_STRUCT(game::story::ChoiceOption, "ChoiceOption")
