#pragma once
// Raises one event while a pointer goes down on it and another when it comes up
// (hold-to-fast-forward, say).
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"

namespace game::screens {

class HoldButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Event<> m_pressed;
    engine::Event<> m_released;
    // ----------------------------------------------------------------------------
    void OnPointerDown(engine::PointerEventData&) override { m_pressed(); }
    void OnPointerUp(engine::PointerEventData&) override { m_released(); }
    static void Reflect(engine::TypeBuilder<HoldButton>& t);
};

}  // namespace game::screens
