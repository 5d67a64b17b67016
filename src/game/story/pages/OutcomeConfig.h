#pragma once
// How each outcome looks on a choice button and on the progress bar.
//   { "m_outcomeStyles": [ { "m_type": "Good", "m_borderColor": {...}, "m_overlayIcon": "sprites/ui/check.png", ... } ] }
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/OutcomeType.h"

namespace game::story {

struct OutcomeConfig {
    struct Style {
        // --- data ---
        app::OutcomeType m_type = app::OutcomeType::Good;
        engine::Color m_borderColor{0, 0, 0, 0};
        engine::Color m_progressColor{0, 0, 0, 0};
        engine::AssetKey m_overlayIcon;
        engine::AssetKey m_badge;
        bool m_isShiny = false;
        bool m_isRewarded = false;
        engine::Color m_startingColor{0, 0, 0, 0};
        // ------------

        app::OutcomeType Type() const { return m_type; }
        engine::Color BorderColor() const { return m_borderColor; }
        engine::Color ProgressColor() const { return m_progressColor; }
        const engine::AssetKey& OverlayIcon() const { return m_overlayIcon; }
        bool HasBadge() const { return !m_badge.Empty(); }
        bool IsShiny() const { return m_isShiny; }
        bool IsRewarded() const { return m_isRewarded; }
        engine::Color StartingColor() const { return m_startingColor; }
        static void Reflect(engine::TypeBuilder<Style>& t);
    };

    // --- data ---
    std::vector<Style> m_outcomeStyles;
    // ------------

    // The first style of `type`, or an all-default style (zero colours, no icon).
    Style GetStyle(app::OutcomeType type) const;
    static void Reflect(engine::TypeBuilder<OutcomeConfig>& t);
};

}  // namespace game::story
