/*
 * Leaves a trail of fading dots: after each frame's movement the position is compared with that of
 * the last dot, and once the gap is wide enough a new object is created that shrinks, fades and
 * then destroys itself.
 */
#include "game/collectables/StarTrail.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game::collectables {

void StarTrail::Reflect(engine::TypeBuilder<StarTrail>& t) {
    t.Field("m_sprite", &StarTrail::m_sprite)
        .Field("m_color", &StarTrail::m_color)
        .Field("m_spacing", &StarTrail::m_spacing)
        .Field("m_lifetime", &StarTrail::m_lifetime)
        .Field("m_size", &StarTrail::m_size)
        .Field("m_sortingOrder", &StarTrail::m_sortingOrder);
}

// Starting from the current position keeps a move made while disabled from counting as distance
// travelled.
void StarTrail::OnEnable() { last = GetTransform()->Position(); }

void StarTrail::LateUpdate() {
    engine::Vector3 now = GetTransform()->Position();
    // Zero or negative spacing switches the trail off. At most one dot falls per frame, so a jump
    // of ten spacings leaves one dot.
    if (m_spacing <= 0.0f || (now - last).Magnitude() < m_spacing) return;
    Drop(now);
    last = now;
}

void StarTrail::Drop(engine::Vector3 at) {
    engine::GameObject* owner = GetGameObject();
    engine::GameObject* dot = owner->GetWorld()->CreateGameObject("TrailDot", owner->GetScene());
    dot->GetTransform()->SetPosition(at);
    dot->GetTransform()->SetLocalScale({m_size, m_size, 1.0f});
    auto* sprite = dot->AddComponent<engine::SpriteRenderer>();
    sprite->m_sprite = m_sprite;
    sprite->SetColor(m_color);
    sprite->SetSortingOrder(m_sortingOrder);
    engine::Tween::Scale(dot->GetTransform(), 0.0f, m_lifetime);
    engine::Tween::Fade(sprite, 0.0f, m_lifetime).OnComplete([dot] { engine::Object::Destroy(dot); });
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::StarTrail, "StarTrail")
