#pragma once
// The press feel of a button: while pressed it shrinks a little (and shows
// its pressed sprite when it has one); released, it springs back. A button
// that is not interactable ignores the press but is always restored on release.
#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game::screens {

class ButtonAnimator : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // --- scene fields ---------------------------------------------------------
    engine::AssetKey m_pressedSprite;  // none: the sprite stays
    engine::AssetKey m_normalSprite;   // none: the image's own sprite
    float m_touchDepth = 0.95f;
    float m_touchTime = 0.05f;
    // ----------------------------------------------------------------------------

    void SetPressedSprite(const engine::AssetKey& sprite);
    void SetNormalSprite(const engine::AssetKey& sprite);
    bool IsPressed() const { return isPressed; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    static void Reflect(engine::TypeBuilder<ButtonAnimator>& t);

protected:
    void Awake() override;

private:
    void Show(const engine::AssetKey& sprite);
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::AssetKey normalSprite;
    bool isPressed = false;
    engine::TweenHandle scaleTween;
};

}  // namespace game::screens
