#pragma once
// A tiny burst of sparks: Play(at) throws m_count fading copies of m_sprite
// outward from a point. Stands in for a particle system with sprites and tweens.
#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::collectables {

class SparkleBurst : public engine::Component {
public:
    // --- scene data ---
    engine::AssetKey m_sprite = "sprites/spark.png";
    engine::Color m_color{1.0f, 0.95f, 0.6f, 1.0f};
    int m_count = 8;
    float m_radius = 0.8f;     // world units the sparks travel
    float m_duration = 0.45f;
    float m_size = 0.3f;
    int m_sortingOrder = 11;   // above a star drawn in front
    // ------------------

    static void Reflect(engine::TypeBuilder<SparkleBurst>& t);
    void Play(engine::Vector3 at);
};

}  // namespace game::collectables
