/*
 * Creates a ring of short-lived sprite objects at a point and lets tweens move, shrink and fade
 * them. Each spark is an object of its own that its fade destroys, so Play keeps no list and may
 * be called again while earlier sparks are still out.
 */
#include "game/collectables/SparkleBurst.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game::collectables {

void SparkleBurst::Reflect(engine::TypeBuilder<SparkleBurst>& t) {
    t.Field("m_sprite", &SparkleBurst::m_sprite)
        .Field("m_color", &SparkleBurst::m_color)
        .Field("m_count", &SparkleBurst::m_count)
        .Field("m_radius", &SparkleBurst::m_radius)
        .Field("m_duration", &SparkleBurst::m_duration)
        .Field("m_size", &SparkleBurst::m_size)
        .Field("m_sortingOrder", &SparkleBurst::m_sortingOrder);
}

void SparkleBurst::Play(engine::Vector3 at) {
    GetTransform()->SetPosition(at);
    engine::GameObject* owner = GetGameObject();
    for (int i = 0; i < m_count; ++i) {
        // Equal steps around the circle: with a count of 8 they are 45 degrees apart, and spark 2
        // goes straight up. A count of 0 never reaches the division.
        float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(m_count);
        engine::GameObject* spark = owner->GetWorld()->CreateGameObject("Spark", owner->GetScene());
        spark->GetTransform()->SetPosition(at);
        spark->GetTransform()->SetLocalScale({m_size, m_size, 1.0f});
        auto* sprite = spark->AddComponent<engine::SpriteRenderer>();
        sprite->m_sprite = m_sprite;
        sprite->SetColor(m_color);
        sprite->SetSortingOrder(m_sortingOrder);
        engine::Vector3 end = at + engine::Vector3(std::cos(angle), std::sin(angle), 0.0f) * m_radius;
        engine::Tween::Move(spark->GetTransform(), end, m_duration);
        engine::Tween::Scale(spark->GetTransform(), 0.0f, m_duration);
        // All three tweens last m_duration, so the spark is removed as it arrives. The handler
        // captures the spark alone and does not need this component.
        engine::Tween::Fade(sprite, 0.0f, m_duration).OnComplete([spark] { engine::Object::Destroy(spark); });
    }
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::SparkleBurst, "SparkleBurst")
