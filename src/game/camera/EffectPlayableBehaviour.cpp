/*
 * Feeds timeline effect clips into the framer. The base registers itself when the clip plays and
 * leaves on pause or graph stop. In between, ProcessFrame in each subclass refreshes the offset,
 * zoom and rotation that the framer reads.
 */
#include "game/camera/EffectPlayableBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_STRUCT(game::camera::BumpBehaviour, "BumpBehaviour")
ENGINE_REGISTER_STRUCT(game::camera::OffsetBehaviour, "OffsetBehaviour")

namespace game::camera {

void EffectPlayableBehaviour::OnBehaviourPlay(const engine::ClipFrame&) {
    if (Framer* f = framer.Get()) f->AddEffect(this);
}

void EffectPlayableBehaviour::OnBehaviourPause(const engine::ClipFrame&) {
    if (Framer* f = framer.Get()) f->RemoveEffect(this);
}

void EffectPlayableBehaviour::OnGraphStop(engine::PlayableDirector&) {
    // The framer holds a raw pointer, so the behaviour must be off its list before it dies. After
    // a pause this finds nothing to remove.
    if (Framer* f = framer.Get()) f->RemoveEffect(this);
}

void BumpBehaviour::Reflect(engine::TypeBuilder<BumpBehaviour>& t) {
    t.Field("m_bumpTime", &BumpBehaviour::m_bumpTime).Field("m_bumpVector", &BumpBehaviour::m_bumpVector).Field("m_bumpRotation", &BumpBehaviour::m_bumpRotation);
}

float BumpBehaviour::BumpDistance(float t, float b) {
    if (t < b) {
        float u = b > 0.0f ? std::clamp(t / b, 0.0f, 1.0f) : 0.0f;
        return 1.0f - (1.0f - u) * (1.0f - u);
    }
    float v = b < 1.0f ? std::clamp((t - b) / (1.0f - b), 0.0f, 1.0f) : 0.0f;
    return 1.0f - (1.0f - std::cos(3.14159265358979f * v)) / 2.0f;
}

void BumpBehaviour::ProcessFrame(const engine::ClipFrame& frame) {
    float d = BumpDistance(static_cast<float>(frame.normalizedTime), m_bumpTime);
    offset_ = m_bumpVector * d;
    rotation_ = m_bumpRotation * d;
    zoom_ = 1.0f;
}

void OffsetBehaviour::Reflect(engine::TypeBuilder<OffsetBehaviour>& t) {
    t.Field("m_offset", &OffsetBehaviour::m_offset).Field("m_zoom", &OffsetBehaviour::m_zoom).Field("m_rotation", &OffsetBehaviour::m_rotation);
}

void OffsetBehaviour::ProcessFrame(const engine::ClipFrame& frame) {
    float w = frame.weight;
    offset_ = m_offset * w;
    // Faded from the neutral 1, not from 0, since zoom divides the view size: m_zoom 1.5 at weight
    // 0.5 gives 1.25.
    zoom_ = 1.0f + std::clamp(w, 0.0f, 1.0f) * (m_zoom - 1.0f);
    rotation_ = m_rotation * w;
}

}  // namespace game::camera
