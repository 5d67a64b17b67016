/*
 * Keeps one stored on/off value in step with its graphic, its group and its listeners. A click
 * passes through SetIsOn, which stores the value, lets the group turn the others off and raises
 * the event last. Enabling joins the group and reapplies the stored value without raising this
 * toggle's own event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

ENGINE_REGISTER_COMPONENT(engine::Toggle, "Toggle")

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    t.Field("m_isOn", &Toggle::m_isOn)
        .Field("m_graphic", &Toggle::m_graphic)
        .Field("m_group", &Toggle::m_group)
        .Field("m_onValueChanged", &Toggle::m_onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_group.Get()) {
        group->Register(this);
        if (m_isOn) group->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group = group;
    // While inactive the toggle only stores the reference; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (m_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    ToggleGroup* group = m_group.Get();
    // A group that needs one toggle on keeps its last one.
    if (!on && group && !group->m_allowSwitchOff && IsActiveAndEnabled()) return;
    // The value is stored before the group and listeners hear of it, so the others' off events
    // come before this toggle's on event.
    SetIsOnWithoutNotify(on);
    if (on && group) group->NotifyToggleOn(this);
    m_onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace engine
