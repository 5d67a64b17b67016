/*
 * Hooks a click handler to the button on the same object during Awake; if the object has no
 * button, nothing is subscribed.
 */
#include "game/story/presentation/SupportButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/Orvek.h"

namespace game::story {

void SupportButton::Reflect(engine::TypeBuilder<SupportButton>&) {}

void SupportButton::Awake() {
    _button = GetGameObject()->GetComponent<engine::Button>();
    if (_button) _button->OnClick().Subscribe([] { ads::Orvek::OpenSupportPage(""); });
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::SupportButton, "SupportButton")
