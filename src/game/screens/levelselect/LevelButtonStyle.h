#pragma once
// How a level-select button looks in one state (playing, unlocked, locked,
// coming soon); the four styles form the screen's LevelSelectConfig.
#include <cstdint>

#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::screens {

struct LevelButtonStyle {
    engine::AssetKey m_image;
    engine::AssetKey m_pressedImage;
    engine::AssetKey m_unlockedStar;
    engine::AssetKey m_lockedStar;
    engine::AssetKey m_starGroupImage;
    engine::AssetKey m_starGroupPressedImage;
    engine::AssetKey m_customizationBadge;  // empty: no badge
    int32_t m_textSizeWithStars = 40;
    int32_t m_textSizeWithoutStars = 48;
    bool m_clickableWhenLocked = false;
    bool m_showStars = true;

    bool ShowCustomizationBadge() const { return !m_customizationBadge.Empty(); }
    static void Reflect(engine::TypeBuilder<LevelButtonStyle>& t);
};

struct LevelSelectConfig {
    LevelButtonStyle m_regularButtonStyle;
    LevelButtonStyle m_activeButtonStyle;
    LevelButtonStyle m_lockedButtonStyle;
    LevelButtonStyle m_comingSoonStyle;
    static void Reflect(engine::TypeBuilder<LevelSelectConfig>& t);
};

}  // namespace game::screens
