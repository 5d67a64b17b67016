#pragma once
// The look of an on/off switch: the knob slides to the right end when on and
// the left end when off, and the track takes the on or off colour. It also
// raises m_inverseEvent with the opposite state (for a label that reads "off").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game::screens {

class ToggleAnimator : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::RectTransform> m_head;
    engine::Ref<engine::Image> m_background;
    engine::Color m_offColor{0, 0, 0, 1};
    engine::Color m_onColor{1, 1, 1, 1};
    float m_time = 0.15f;
    engine::Event<bool> m_inverseEvent;
    // ----------------------------------------------------------------------------
    void SetState(bool state);
    static void Reflect(engine::TypeBuilder<ToggleAnimator>& t);

private:
    engine::TweenHandle anchorMinTween, anchorMaxTween, colorTween;
};

}  // namespace game::screens
