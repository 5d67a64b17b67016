/*
 * Moves a knob and recolours a track through three tweens whenever SetState is called. The tween
 * handles are the only state kept here: the on/off value itself is not stored, so a repeated call
 * with the same value restarts the tweens and raises the event again.
 */
#include "game/screens/ui/ToggleAnimator.h"

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(game::screens::ToggleAnimator, "ToggleAnimator")

namespace game::screens {

void ToggleAnimator::Reflect(engine::TypeBuilder<ToggleAnimator>& t) {
    t.Field("m_head", &ToggleAnimator::m_head)
        .Field("m_background", &ToggleAnimator::m_background)
        .Field("m_offColor", &ToggleAnimator::m_offColor)
        .Field("m_onColor", &ToggleAnimator::m_onColor)
        .Field("m_time", &ToggleAnimator::m_time)
        .Field("m_inverseEvent", &ToggleAnimator::m_inverseEvent)
        .Method("SetState", &ToggleAnimator::SetState);
}

void ToggleAnimator::SetState(bool state) {
    const engine::Vector2 anchor = state ? engine::Vector2{1, 0.5f} : engine::Vector2{0, 0.5f};
    // The old tweens must stop first, or two of them would write the same anchor or colour with
    // different targets. The new ones read their start value through the getter, so a switch
    // flipped halfway turns back from where the knob stands.
    anchorMinTween.Kill();
    anchorMaxTween.Kill();
    colorTween.Kill();
    if (engine::RectTransform* head = m_head.Get()) {
        // The tween calls these lambdas after SetState has returned, so they capture a Ref and
        // test it each time instead of keeping the raw pointer.
        engine::Ref<engine::RectTransform> knob = head;
        anchorMinTween = engine::Tween::To<engine::Vector2>([knob] { return knob ? knob->AnchorMin() : engine::Vector2{}; },
                                                            [knob](engine::Vector2 v) { if (knob) knob->SetAnchorMin(v); }, anchor, m_time);
        anchorMaxTween = engine::Tween::To<engine::Vector2>([knob] { return knob ? knob->AnchorMax() : engine::Vector2{}; },
                                                            [knob](engine::Vector2 v) { if (knob) knob->SetAnchorMax(v); }, anchor, m_time);
    }
    if (engine::Image* background = m_background.Get()) {
        engine::Ref<engine::Image> track = background;
        colorTween = engine::Tween::To<engine::Color>([track] { return track ? track->GetColor() : engine::Color{}; },
                                                      [track](engine::Color c) { if (track) track->SetColor(c); }, state ? m_onColor : m_offColor, m_time);
    }
    // Raised right after the tweens are created, so listeners hear the new state without waiting
    // m_time for the motion to end.
    m_inverseEvent(!state);
}

}  // namespace game::screens
