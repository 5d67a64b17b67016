#pragma once
// How a start-screen tab looks: its button's two backgrounds, its icon and label.
#include <functional>
#include <string>

#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::menus {

struct TabStyle {
    engine::AssetKey m_normalBackground;
    engine::AssetKey m_pressedBackground;
    engine::AssetKey m_icon;
    std::string m_label;

    const engine::AssetKey& NormalBackground() const { return m_normalBackground; }
    const engine::AssetKey& PressedBackground() const { return m_pressedBackground; }
    const engine::AssetKey& Icon() const { return m_icon; }
    const std::string& Label() const { return m_label; }

    static void Reflect(engine::TypeBuilder<TabStyle>& t);
};

// What a tab does.
struct TabModel {
    std::function<void()> Callback;
};

}  // namespace game::menus
