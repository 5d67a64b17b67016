/*
 * Recolours a sprite on each Update from the time since start, and stays idle while no renderer is
 * set. ColorAt keeps no state between frames, so the result depends just on the time, the scene
 * fields and the phase drawn in Awake.
 */
#include "game/screens/ui/TintFlickering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_COMPONENT(game::screens::TintFlickering, "TintFlickering")

namespace game::screens {

void TintFlickering::Reflect(engine::TypeBuilder<TintFlickering>& t) {
    t.Field("m_renderer", &TintFlickering::m_renderer).Field("m_period", &TintFlickering::m_period).Field("m_a", &TintFlickering::m_a).Field("m_b", &TintFlickering::m_b);
}

void TintFlickering::Awake() { offset = engine::Random::Range(0.0f, std::numbers::pi_v<float>); }

engine::Color TintFlickering::ColorAt(float time) const {
    // m_period divides the time, so a full cycle lasts 2*pi*m_period seconds, about 3.14 at the
    // default 0.5. The clamp turns the negative half of the wave into k = 0, which holds m_a.
    float k = std::clamp(std::cos(time / m_period + offset), 0.0f, 1.0f);
    return {m_a.r + (m_b.r - m_a.r) * k, m_a.g + (m_b.g - m_a.g) * k, m_a.b + (m_b.b - m_a.b) * k, m_a.a + (m_b.a - m_a.a) * k};
}

void TintFlickering::Update() {
    if (engine::SpriteRenderer* renderer = m_renderer.Get()) renderer->SetColor(ColorAt(engine::Time::TimeSinceStart()));
}

}  // namespace game::screens
