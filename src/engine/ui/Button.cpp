/*
 * Raises m_onClick for pointer clicks and direct Press calls through one path, so both are ignored
 * while the button is inactive, disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::Button, "Button")

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    t.Field("m_onClick", &Button::m_onClick).Method("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Raise();
}

}  // namespace engine
