/*
 * Swaps a button's sprite and tweens its scale as the pointer goes down and up. Awake caches the
 * image and button on the same object and settles which sprite means released. The pointer
 * handlers and the sprite setters share isPressed, so a sprite set in mid-press shows at once only
 * if it fits the current state.
 */
#include "game/screens/ui/ButtonAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(game::screens::ButtonAnimator, "ButtonAnimator")

namespace game::screens {

void ButtonAnimator::Reflect(engine::TypeBuilder<ButtonAnimator>& t) {
    t.Field("m_pressedSprite", &ButtonAnimator::m_pressedSprite)
        .Field("m_normalSprite", &ButtonAnimator::m_normalSprite)
        .Field("m_touchDepth", &ButtonAnimator::m_touchDepth)
        .Field("m_touchTime", &ButtonAnimator::m_touchTime);
}

void ButtonAnimator::Awake() {
    image = GetGameObject()->GetComponent<engine::Image>();
    button = GetGameObject()->GetComponent<engine::Button>();
    // The scene field wins when it is set or when there is no image to read; otherwise the image's
    // sprite at Awake is the one restored on release.
    normalSprite = !m_normalSprite.Empty() || !image ? m_normalSprite : image->m_sprite;
}

void ButtonAnimator::Show(const engine::AssetKey& sprite) {
    // An empty key leaves the image as it is.
    if (image && !sprite.Empty()) image->m_sprite = sprite;
}

void ButtonAnimator::SetPressedSprite(const engine::AssetKey& sprite) {
    m_pressedSprite = sprite;
    if (isPressed) Show(sprite);
}

void ButtonAnimator::SetNormalSprite(const engine::AssetKey& sprite) {
    normalSprite = sprite;
    if (!isPressed) Show(sprite);
}

void ButtonAnimator::OnPointerDown(engine::PointerEventData&) {
    if (button && !button->IsInteractable()) return;
    isPressed = true;
    Show(m_pressedSprite);
    // Killed first, so that on a quick tap the press and release tweens do not both drive the
    // scale.
    scaleTween.Kill();
    scaleTween = engine::Tween::Scale(GetTransform(), m_touchDepth, m_touchTime);
}

void ButtonAnimator::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
    Show(normalSprite);
    scaleTween.Kill();
    scaleTween = engine::Tween::Scale(GetTransform(), 1.0f, m_touchTime);
}

}  // namespace game::screens
