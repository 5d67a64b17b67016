#pragma once
// A short glowing trail behind a moving star: while the star moves, a small
// fading copy of m_sprite is left where it was every m_spacing world units.
// Kept small on purpose: sprites and tweens, no particle system.
#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::collectables {

class StarTrail : public engine::Component {
public:
    // --- scene data ---
    engine::AssetKey m_sprite = "sprites/glow.png";
    engine::Color m_color{1.0f, 0.9f, 0.4f, 0.8f};
    float m_spacing = 0.15f;   // world units between two dots
    float m_lifetime = 0.35f;  // seconds a dot takes to fade
    float m_size = 0.35f;      // a dot's starting scale
    int m_sortingOrder = 0;
    // ------------------

    static void Reflect(engine::TypeBuilder<StarTrail>& t);
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    int SortingOrder() const { return m_sortingOrder; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Drop(engine::Vector3 at);
    engine::Vector3 last;
};

}  // namespace game::collectables
