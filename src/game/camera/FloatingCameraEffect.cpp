/*
 * Adds a sine sway to the framer's effects. Enabling registers it and disabling removes it, while
 * Update refreshes the offset that the framer reads in its late update.
 */
#include "game/camera/FloatingCameraEffect.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "game/camera/Framer.h"

ENGINE_REGISTER_COMPONENT(game::camera::FloatingCameraEffect, "FloatingCameraEffect")

namespace game::camera {

void FloatingCameraEffect::Reflect(engine::TypeBuilder<FloatingCameraEffect>& t) {
    t.Field("m_framer", &FloatingCameraEffect::m_framer)
        .Field("m_amplitude", &FloatingCameraEffect::m_amplitude)
        .Field("m_period", &FloatingCameraEffect::m_period)
        .Field("m_offset", &FloatingCameraEffect::m_offset);
}

void FloatingCameraEffect::OnEnable() {
    if (Framer* f = m_framer.Get()) f->AddEffect(this);
}

void FloatingCameraEffect::OnDisable() {
    if (Framer* f = m_framer.Get()) f->RemoveEffect(this);
}

void FloatingCameraEffect::Update() {
    // A full cycle takes 2π times m_period, about 6.28 at the default of 1. m_period must not be
    // 0.
    offset_ = m_amplitude * std::sin(static_cast<float>(engine::Time::TimeAsDouble()) / m_period + m_offset);
}

}  // namespace game::camera
