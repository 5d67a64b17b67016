#pragma once
// A Selectable that raises m_onClick when clicked (pressed and released on
// it without dragging) while interactable.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // --- scene fields ---------------------------------------------------------
    Event<> m_onClick;
    // ----------------------------------------------------------------------------

    Event<>& OnClick() { return m_onClick; }
    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does, without a pointer (keyboard shortcuts, Escape as back).
    void Press();

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
