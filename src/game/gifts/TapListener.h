#pragma once
// Raises ScreenTapped on every pointer press on its area (the unboxing waits
// for a tap on a full-screen one).
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"

namespace game::album {

class TapListener : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Event<> ScreenTapped;

    static void Reflect(engine::TypeBuilder<TapListener>& t);
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace game::album
