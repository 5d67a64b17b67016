/*
 * Turns pointer presses into ScreenTapped, which carries no position; the component has no scene
 * data to reflect.
 */
#include "game/gifts/TapListener.h"

#include "engine/reflect/Reflect.h"

namespace game::album {

void TapListener::Reflect(engine::TypeBuilder<TapListener>&) {}

void TapListener::OnPointerDown(engine::PointerEventData&) { ScreenTapped.Raise(); }

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::TapListener, "TapListener")
