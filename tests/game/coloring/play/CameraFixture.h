#pragma once
// A 400 x 400 viewport at the centre of a 400 x 800 screen with a 400 x 400
// page content inside it and the coloring camera on the viewport. At scale 1
// the content exactly covers the viewport, so its only free position is (0, 0);
// at scale 2 it may move 200 units either way on both axes.
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/coloring/play/Autopilot.h"
#include "game/coloring/play/ManualPilot.h"
#include "game/coloring/play/Pilot.h"
#include "game/coloring/play/PinchController.h"
#include "../../../engine/ui/UiFixture.h"

namespace game::coloring::testing {

using engine::Vector2;

inline AutopilotCurves LinearCurves(float duration) {
    AutopilotCurves c;
    c.m_position = engine::AnimationCurve::Linear(0, 0, duration, 1);
    c.m_scale = engine::AnimationCurve::Linear(0, 0, duration, 1);
    return c;
}

class CameraFixture : public engine::testing_ui::UiFixture {
protected:
    void SetUp() override {
        engine::Image* view = ImageAt("Viewport", {0, 0}, {400, 400});
        content = Element("Content", {0, 0}, {400, 400}, view->GetGameObject());
        content->GetGameObject()->AddComponent<engine::Image>();
        camera = view->GetGameObject()->AddComponent<PinchController>();
        camera->m_transform = content;
        camera->m_scrollRect = {-200, -200, 400, 400};
        camera->m_elasticity = {0.1f, 25.0f, 0.5f};
        camera->m_introCurves = LinearCurves(0.5f);
        camera->m_outroCurves = LinearCurves(0.5f);
        camera->m_jumpCurves.m_position = engine::AnimationCurve::Linear(0, 0, 0.6f, 1);
        camera->m_jumpCurves.m_scale = engine::AnimationCurve({{0, 0}, {0.3f, 0}, {0.6f, 0}});
        world.Tick();  // Start builds the pilot
        pilot = camera->GetPilot();
        camera->Repose();
    }
    Vector2 Position() { return pilot->CurrentPosition(); }
    void Drag(int id, Vector2 press) {
        engine::PointerEventData e;
        e.pointerId = id;
        e.pressPosition = e.position = press;
        camera->OnBeginDrag(e);
    }
    void Move(int id, Vector2 p) {
        engine::PointerEventData e;
        e.pointerId = id;
        e.position = p;
        camera->OnDrag(e);
    }
    void Release(int id) {
        engine::PointerEventData e;
        e.pointerId = id;
        camera->OnEndDrag(e);
    }

    engine::RectTransform* content = nullptr;
    PinchController* camera = nullptr;
    Pilot* pilot = nullptr;
};

}  // namespace game::coloring::testing
