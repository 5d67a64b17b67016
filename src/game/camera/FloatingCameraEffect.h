#pragma once
// A slow sine sway of the story camera, independent of the timeline: an effect
// source of m_framer while enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/camera/IEffectSource.h"

namespace game::camera {

class Framer;

class FloatingCameraEffect : public engine::Component, public IEffectSource {
public:
    // --- scene data ---
    engine::Ref<Framer> m_framer;
    engine::Vector2 m_amplitude{0, 1};
    float m_period = 1.0f;
    float m_offset = 0.0f;  // phase
    // ------------------

    engine::Vector2 Offset() const override { return offset_; }
    float Zoom() const override { return 1.0f; }
    float Rotation() const override { return 0.0f; }

    static void Reflect(engine::TypeBuilder<FloatingCameraEffect>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Vector2 offset_;
};

}  // namespace game::camera
