/*
 * Applies a style to the tab's background, icon and label, and forwards button clicks to the
 * current model. Awake subscribes a single click handler that looks up the model when the click
 * arrives, so a later SetState changes both the look and the action without subscribing again.
 */
#include "game/menus/StartScreenTab.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::menus {

void TabStyle::Reflect(engine::TypeBuilder<TabStyle>& t) {
    t.Field("m_normalBackground", &TabStyle::m_normalBackground)
        .Field("m_pressedBackground", &TabStyle::m_pressedBackground)
        .Field("m_icon", &TabStyle::m_icon)
        .Field("m_label", &TabStyle::m_label);
}

void StartScreenTab::Reflect(engine::TypeBuilder<StartScreenTab>& t) {
    t.Field("m_button", &StartScreenTab::m_button)
        .Field("m_background", &StartScreenTab::m_background)
        .Field("m_icon", &StartScreenTab::m_icon)
        .Field("m_label", &StartScreenTab::m_label);
}

void StartScreenTab::Awake() {
    if (engine::Button* button = m_button.Get())
        button->OnClick().Subscribe([this] {
            // Calling an empty std::function throws, so a click before the first SetState, or with
            // a model that has no action, does nothing.
            if (model.Callback) model.Callback();
        });
}

void StartScreenTab::SetState(TabModel newModel, TabStyle newStyle) {
    model = std::move(newModel);
    style = std::move(newStyle);
    // Each reference is checked separately, so a tab without an icon still gets its background and
    // label.
    if (engine::Image* background = m_background.Get()) background->m_sprite = style.NormalBackground();
    if (engine::Image* icon = m_icon.Get()) icon->m_sprite = style.Icon();
    if (engine::Text* label = m_label.Get()) label->SetText(style.Label());
}

void StartScreenTab::Show() { GetGameObject()->SetActive(true); }

void StartScreenTab::Hide() { GetGameObject()->SetActive(false); }

}  // namespace game::menus

ENGINE_REGISTER_STRUCT(game::menus::TabStyle, "TabStyle")
ENGINE_REGISTER_COMPONENT(game::menus::StartScreenTab, "StartScreenTab")
