#pragma once
// Flickers a sprite between two colours: colour a while the cosine of the
// cycle is negative, easing to b and back while it is positive. Each copy
// starts at its own random phase so a field of them does not blink together.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class SpriteRenderer;
}

namespace game::screens {

class TintFlickering : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::SpriteRenderer> m_renderer;
    float m_period = 0.5f;
    engine::Color m_a{1, 1, 1, 1};
    engine::Color m_b{0, 0, 0, 1};
    // ----------------------------------------------------------------------------
    engine::Color ColorAt(float time) const;
    float offset = 0.0f;  // phase, random in [0, pi) when created
    static void Reflect(engine::TypeBuilder<TintFlickering>& t);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game::screens
