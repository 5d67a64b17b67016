/*
 * Derives one of three states from m_interactable, the canvas groups above and the pointer count
 * pressedBy_, and writes the matching tint to the target graphic. Accepted pointer events and
 * enabling retint at once; LateUpdate repeats it, so a change that passes through no method here,
 * such as a group being switched off, still shows. Disabling the component drops both the count
 * and the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(engine::Selectable, "Selectable")

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("m_interactable", &Selectable::m_interactable)
        .Field("m_targetGraphic", &Selectable::m_targetGraphic)
        .Field("m_normalColor", &Selectable::m_normalColor)
        .Field("m_pressedColor", &Selectable::m_pressedColor)
        .Field("m_disabledColor", &Selectable::m_disabledColor);
}

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    // A press held at this moment is forgotten; its later pointer up finds the count at 0 and
    // leaves it there.
    if (!v) pressedBy_ = 0;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::EffectOn(this).interactable; }

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pressedBy_ > 0 ? State::Pressed : State::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->SetTintColor(m_normalColor); break;
        case State::Pressed: g->SetTintColor(m_pressedColor); break;
        case State::Disabled: g->SetTintColor(m_disabledColor); break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    ++pressedBy_;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable: a canvas group may have blocked the widget during the press,
    // and the count must still fall.
    if (pressedBy_ > 0) --pressedBy_;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressedBy_ = 0;
    if (Graphic* g = TargetGraphic()) g->SetTintColor(Color::White());
}

void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace engine
