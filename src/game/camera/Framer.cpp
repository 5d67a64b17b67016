/*
 * Composes the camera pose from lists of frame and effect sources. Awake captures the camera, its
 * starting pose and its depth; sources then add and remove themselves, and Compose reads them in
 * each late update. currentEffect_ carries the applied effect over to the next step, which undoes
 * it before working out the new pose. The lists hold raw pointers, so a source must remove itself
 * before it dies.
 */
#include "game/camera/Framer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "game/camera/IEffectSource.h"
#include "game/camera/IFrameSource.h"

ENGINE_REGISTER_COMPONENT(game::camera::Framer, "Framer")

namespace game::camera {

void Framer::Reflect(engine::TypeBuilder<Framer>&) {}

void Framer::Awake() {
    camera_ = GetComponent<engine::Camera>();
    if (camera_) startingFrame_ = Frame::From(*camera_);
    zOffset_ = engine::Vector3(0, 0, GetTransform()->Position().z);
    // Frames registered before Awake are dropped; effects are kept.
    cameraFrames_.clear();
}

void Framer::AddFrame(IFrameSource* target) {
    // A held frame that is added again is dropped here first, so it is not listed twice.
    std::erase_if(cameraFrames_, [](IFrameSource* f) { return f->GetRemoveCondition() == RemoveCondition::WhenAddedOtherFrame; });
    cameraFrames_.insert(cameraFrames_.begin(), target);
}

void Framer::RemoveFrame(IFrameSource* target) {
    auto it = std::find(cameraFrames_.begin(), cameraFrames_.end(), target);
    // Removing a source that is not listed does nothing, which lets a graph stop follow a pause.
    if (it != cameraFrames_.end()) cameraFrames_.erase(it);
}

void Framer::AddEffect(IEffectSource* effect) { cameraEffects_.push_back(effect); }

void Framer::RemoveEffect(IEffectSource* effect) {
    auto it = std::find(cameraEffects_.begin(), cameraEffects_.end(), effect);
    if (it != cameraEffects_.end()) cameraEffects_.erase(it);
}

void Framer::ResetCamera() { ApplyFrame(startingFrame_); }

void Framer::ApplyFrame(const Frame& frame) {
    if (!camera_) return;
    engine::Transform* t = GetTransform();
    t->SetPosition(engine::Vector3(frame.position.x + zOffset_.x, frame.position.y + zOffset_.y, zOffset_.z));
    t->SetRotation(frame.RotationEuler());
    camera_->SetOrthographicSize(frame.size);
}

void Framer::Compose() {
    if (!camera_) return;
    engine::Transform* t = GetTransform();
    // 1. Take back the effect of the last frame.
    engine::Vector3 p = t->Position();
    // Without this the old effect would leak into the pose read below and build up from step to
    // step.
    t->SetPosition(engine::Vector3(p.x - currentEffect_.offset.x, p.y - currentEffect_.offset.y, p.z));
    t->SetRotation(t->Rotation() * currentEffect_.RotationEulerInverse());
    // Mirrors the division at the end: size 6 with zoom 1.5 was shown as 4, and 4 * 1.5 is 6
    // again.
    camera_->SetOrthographicSize(camera_->OrthographicSize() * currentEffect_.zoom);
    currentEffect_ = Effect::None();
    // 2. The frames.
    Frame sum = Frame::None();
    for (IFrameSource* source : cameraFrames_) sum = sum + Frame::From(*source);
    // With no frames the sum has weight 0 and the camera's own pose passes through, so the camera
    // stays put.
    Frame composed = sum.FillWith(Frame::From(*camera_)).Normalized();
    // 3. The effects.
    Effect effect = Effect::None();
    for (IEffectSource* source : cameraEffects_) effect = effect + Effect::From(*source);
    // 4. and 5.
    ApplyFrame(composed);
    currentEffect_ = effect;
    p = t->Position();
    t->SetPosition(engine::Vector3(p.x + effect.offset.x, p.y + effect.offset.y, p.z));
    t->SetRotation(t->Rotation() * effect.RotationEuler());
    camera_->SetOrthographicSize(camera_->OrthographicSize() / effect.zoom);
}

}  // namespace game::camera
