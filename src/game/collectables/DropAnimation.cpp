/*
 * Runs a star's drop as two routines started together: one moves it along the positions of a
 * DropSimulation, the other raises its drawing order after a delay. Animate starts both once, and
 * the callback it is given runs when the simulation has no more positions. The sprite and trail
 * are looked up in Awake and either may be absent.
 */
#include "game/collectables/DropAnimation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/collectables/DropSimulation.h"
#include "game/collectables/StarTrail.h"

namespace game::collectables {

void DropAnimation::Reflect(engine::TypeBuilder<DropAnimation>& t) {
    t.Field("m_jumpCount", &DropAnimation::m_jumpCount)
        .Field("m_jumpVector", &DropAnimation::m_jumpVector)
        .Field("m_bounciness", &DropAnimation::m_bounciness)
        .Field("m_gravity", &DropAnimation::m_gravity)
        .Field("m_groundLevel", &DropAnimation::m_groundLevel)
        .Field("m_foregroundDelay", &DropAnimation::m_foregroundDelay)
        .Field("m_scaleTime", &DropAnimation::m_scaleTime);
}

void DropAnimation::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    trailRenderer = GetComponent<StarTrail>();
    // One below the sprite, so the trail is drawn behind its star; Foreground keeps the same gap
    // with 10 and 9.
    if (spriteRenderer && trailRenderer) trailRenderer->SetSortingOrder(spriteRenderer->SortingOrder() - 1);
}

void DropAnimation::Animate(std::function<void()> callback) {
    if (started) return;
    started = true;
    StartRoutine(Drop(std::move(callback)));
    StartRoutine(Foreground());
}

engine::Routine DropAnimation::Foreground() {
    co_await engine::WaitForSeconds(m_foregroundDelay);
    if (spriteRenderer) spriteRenderer->SetSortingOrder(10);
    if (trailRenderer) trailRenderer->SetSortingOrder(9);
}

engine::Routine DropAnimation::Drop(std::function<void()> callback) {
    engine::Transform* transform = GetTransform();
    DropSimulation simulation(transform->Position(), m_jumpVector, m_gravity, m_bounciness, m_groundLevel, m_jumpCount);
    engine::TweenHandle scale = engine::Tween::Scale(transform, 1.0f, m_scaleTime);
    transform->SetParent(nullptr, true);
    while (true) {
        float dt = engine::Time::DeltaTime();
        // A frame with zero time steps by IdleStep instead, so the loop still reaches its end.
        auto position = simulation.Next(dt > 0.0f ? dt : IdleStep);
        // With a jump count of 0 this is true on the first pass, and the callback follows without
        // any movement.
        if (!position) break;
        transform->SetPosition(*position);
        co_await engine::NextFrame{};
    }
    // A drop shorter than m_scaleTime would otherwise hand on a star that is still growing.
    scale.Complete();
    if (callback) callback();
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::DropAnimation, "DropAnimation")
