/*
 * Connects a pilot, which holds the camera state, with finger and wheel control and with timed
 * flights. Awake builds the three objects, Update lets either the flight or the wheel change the
 * pilot's targets, and LateUpdate applies them to the content. Until a content is set the objects
 * stay null, and the public calls and drag handlers check for that.
 */
#include "game/coloring/play/PinchController.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/play/Autopilot.h"
#include "game/coloring/play/ManualPilot.h"
#include "game/coloring/play/Pilot.h"

namespace game::coloring {

using engine::Vector2;

ENGINE_REGISTER_COMPONENT(PinchController, "PinchController")

void PinchController::Reflect(engine::TypeBuilder<PinchController>& t) {
    t.Field("m_transform", &PinchController::m_transform);
    t.Field("m_minScale", &PinchController::m_minScale);
    t.Field("m_maxScale", &PinchController::m_maxScale);
    t.Field("m_scrollRect", &PinchController::m_scrollRect);
    t.Field("m_elasticity", &PinchController::m_elasticity);
    t.Field("m_introCurves", &PinchController::m_introCurves);
    t.Field("m_jumpCurves", &PinchController::m_jumpCurves);
    t.Field("m_outroCurves", &PinchController::m_outroCurves);
    t.Field("m_wheelZoomPerNotch", &PinchController::m_wheelZoomPerNotch);
}

PinchController::PinchController() = default;
// Defined here, where Pilot, ManualPilot and Autopilot are complete types, as unique_ptr needs to
// delete them. Members are destroyed in reverse order, so the two that refer to the pilot go
// before it.
PinchController::~PinchController() = default;

void PinchController::Awake() {
    if (!m_transform) return;  // Start tries again: fields may be set after the component was added
    // The pilot comes first because the other two are built on it. Limits and elasticity are
    // passed by value, so later changes to these scene fields don't reach it.
    pilot_ = std::make_unique<Pilot>(*m_transform, m_scrollRect, m_minScale, m_maxScale, m_elasticity);
    // Forwards the pilot's event, so listeners can subscribe to this component before the pilot
    // exists.
    pilot_->ScaleUpdated.Subscribe([this] { ScaleUpdated.Raise(); });
    manual_ = std::make_unique<ManualPilot>(*pilot_);
    manual_->wheelZoomPerNotch = m_wheelZoomPerNotch;
    autopilot_ = std::make_unique<Autopilot>(*pilot_, [] { return engine::Time::TimeAsDouble(); });
    autopilot_->SetCurves(AutopilotStyle::Intro, m_introCurves);
    autopilot_->SetCurves(AutopilotStyle::Jump, m_jumpCurves);
    autopilot_->SetCurves(AutopilotStyle::Outro, m_outroCurves);
}

void PinchController::Start() {
    if (!pilot_) Awake();
    if (!pilot_) engine::Log::Warning("PinchController", "{}: no content to move, the camera stays still", engine::World::Describe(this));
}

float PinchController::CurrentScale() const { return pilot_ ? pilot_->CurrentScale() : 1.0f; }

bool PinchController::IsOnAutopilot() const { return autopilot_ && autopilot_->IsOnAutopilot(); }

void PinchController::AutoPilotTo(Vector2 position, float scale, AutopilotStyle style, std::function<void()> callback) {
    // Without an autopilot the request is dropped and the callback is not called, unlike in
    // ReposeAnimated.
    if (autopilot_) autopilot_->AutoPilotTo(position, scale, style, std::move(callback));
}

void PinchController::StopAutopilot() {
    if (autopilot_) autopilot_->StopAutopilot();
}

void PinchController::Repose() {
    if (pilot_) pilot_->Repose();
}

void PinchController::ReposeAnimated(std::function<void()> callback) {
    if (!pilot_) {
        // With nothing to fly, the callback runs at once so that a caller waiting for the end can
        // go on.
        if (callback) callback();
        return;
    }
    AutoPilotTo(pilot_->StartPosition(), pilot_->StartScale(), AutopilotStyle::Outro, std::move(callback));
}

void PinchController::OnBeginDrag(engine::PointerEventData& e) {
    // Starts from where the pointer was pressed, not from where it is by the time the drag is
    // recognised.
    if (manual_) manual_->BeginDrag(e.pointerId, e.pressPosition);
}

void PinchController::OnDrag(engine::PointerEventData& e) {
    if (manual_) manual_->Drag(e.pointerId, e.position);
}

void PinchController::OnEndDrag(engine::PointerEventData& e) {
    if (manual_) manual_->EndDrag(e.pointerId);
}

void PinchController::Update() {
    if (!pilot_) return;
    // During a flight the wheel isn't read, so it can't change the targets the flight is setting.
    // Checking pilot_ alone is enough, as Awake creates all three objects together.
    if (autopilot_->IsOnAutopilot()) {
        autopilot_->Advance();
        return;
    }
    // The wheel zooms about the cursor (platform positions are top-left).
    const engine::Input& input = GetGameObject()->GetWorld()->System<engine::Input>();
    const Vector2 cursor = input.ScrollPosition();
    // Turns the cursor's y from top-down to bottom-up: on a screen 1080 high, 100 from the top
    // becomes 980.
    manual_->Update(input.MouseScrollDelta(), {cursor.x, float(engine::Screen::Height()) - cursor.y});
}

void PinchController::LateUpdate() {
    if (!pilot_) return;
    // Chosen anew each frame, before UpdateCamera reads it: a flight already has its own curve,
    // and easing on top would make the content lag behind.
    pilot_->Smooth = !autopilot_->IsOnAutopilot();
    pilot_->UpdateCamera(engine::Time::DeltaTime());
}

}  // namespace game::coloring
