#pragma once
// An effect clip's behaviour: an effect source of the framer while its clip
// plays; subclasses write the values every frame.
#include "game/camera/FramerBehaviour.h"
#include "game/camera/IEffectSource.h"

namespace game::camera {

class EffectPlayableBehaviour : public FramerBehaviour, public IEffectSource {
public:
    engine::Vector2 Offset() const override { return offset_; }
    float Zoom() const override { return zoom_; }
    float Rotation() const override { return rotation_; }

    void OnBehaviourPlay(const engine::ClipFrame& frame) override;
    void OnBehaviourPause(const engine::ClipFrame& frame) override;
    void OnGraphStop(engine::PlayableDirector& director) override;

protected:
    engine::Vector2 offset_;
    float zoom_ = 1.0f;
    float rotation_ = 0.0f;
};

// A short push that rises to its peak at m_bumpTime of the clip and settles back.
class BumpBehaviour : public EffectPlayableBehaviour {
public:
    float m_bumpTime = 0.5f;  // fraction of the clip at the peak
    engine::Vector2 m_bumpVector;
    float m_bumpRotation = 0.0f;

    // 0 -> 1 by m_bumpTime (ease-out quad), back to 0 at the end (ease-in-out sine).
    static float BumpDistance(float normalizedTime, float bumpTime);
    void ProcessFrame(const engine::ClipFrame& frame) override;
    static void Reflect(engine::TypeBuilder<BumpBehaviour>& t);
};

// An offset, zoom and roll faded in and out by the clip's weight.
class OffsetBehaviour : public EffectPlayableBehaviour {
public:
    engine::Vector2 m_offset;
    float m_zoom = 1.0f;
    float m_rotation = 0.0f;

    void ProcessFrame(const engine::ClipFrame& frame) override;
    static void Reflect(engine::TypeBuilder<OffsetBehaviour>& t);
};

}  // namespace game::camera
