/*
 * Registers the pressed and released events under their field names; the pointer handlers that
 * raise them are inline in the class.
 */
#include "game/screens/ui/HoldButton.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::screens::HoldButton, "HoldButton")

namespace game::screens {

void HoldButton::Reflect(engine::TypeBuilder<HoldButton>& t) {
    t.Field("m_pressed", &HoldButton::m_pressed).Field("m_released", &HoldButton::m_released);
}

}  // namespace game::screens
