#pragma once
// The coloring camera on the screen: feeds the UI's drag events of each
// pointer to the finger gestures, runs the autopilot's flights, and applies
// the targets after every other update of the frame. During a flight the
// content follows the flight exactly; after it, every change eases in.
//
// Scene fields: m_transform is the content (pivot at its centre, anchors at one
// point); m_scrollRect the viewport in the content's parent space.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "game/coloring/play/AutopilotCurves.h"
#include "game/coloring/play/ElasticitySettings.h"
#include "game/coloring/play/IAutopilot.h"

namespace engine {
class RectTransform;
}

namespace game::coloring {

class Autopilot;
class ManualPilot;
class Pilot;

class PinchController : public engine::Component,
                        public IAutopilot,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    PinchController();
    ~PinchController() override;

    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::RectTransform> m_transform;
    float m_minScale = 1;
    float m_maxScale = 2;
    engine::Rect m_scrollRect;
    ElasticitySettings m_elasticity;
    AutopilotCurves m_introCurves;
    AutopilotCurves m_jumpCurves;
    AutopilotCurves m_outroCurves;
    // Desktop: zoom per wheel notch and frame, as a fraction of the current scale.
    float m_wheelZoomPerNotch = 0.01f;
    // ----------------------------------------------------------------------------

    engine::Event<> ScaleUpdated;

    float CurrentScale() const;
    bool IsOnAutopilot() const override;
    void AutoPilotTo(engine::Vector2 position, float scale, AutopilotStyle style,
                     std::function<void()> callback) override;
    void StopAutopilot() override;
    void Repose();
    // Flies back to the whole page.
    void ReposeAnimated(std::function<void()> callback);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Null before Awake or without a content.
    Pilot* GetPilot() { return pilot_.get(); }
    ManualPilot* GetManualPilot() { return manual_.get(); }

    static void Reflect(engine::TypeBuilder<PinchController>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::unique_ptr<Pilot> pilot_;
    std::unique_ptr<ManualPilot> manual_;
    std::unique_ptr<Autopilot> autopilot_;
};

}  // namespace game::coloring
