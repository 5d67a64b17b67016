#pragma once
// An on/off Selectable: a click flips m_isOn, shows m_graphic (the check
// mark) only while on, and raises m_onValueChanged with the new value.
// With a ToggleGroup (m_group) at most one toggle of the group is on.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // --- scene fields ---------------------------------------------------------
    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    Event<bool> m_onValueChanged;
    // ----------------------------------------------------------------------------

    bool IsOn() const { return m_isOn; }
    // Raises m_onValueChanged when the value changes.
    void SetIsOn(bool on);
    // Without raising the event.
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return m_onValueChanged; }
    ToggleGroup* Group() const { return m_group.Get(); }
    // Joins (or, with null, leaves) a group; one that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Toggle>& t);

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
};

}  // namespace engine
