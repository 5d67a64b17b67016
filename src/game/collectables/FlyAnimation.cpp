/*
 * Registers itself as the animator's fly step and carries each star from its place in the world to
 * a counter slot. The path is worked out in canvas pixels, and each point is turned back into a
 * world position because the star remains a world object. currentStarsCollected picks the slot: it
 * is read from the collection when a level starts and then goes up by one per flight. Inject must
 * run before Awake, which subscribes through levelState.
 */
#include "game/collectables/FlyAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/collectables/CollectAnimator.h"
#include "game/collectables/StarComponent.h"

namespace game::collectables {

void FlyAnimation::Reflect(engine::TypeBuilder<FlyAnimation>& t) {
    t.Field("m_canvas", &FlyAnimation::m_canvas)
        .Field("m_collectAnimator", &FlyAnimation::m_collectAnimator)
        .Field("m_flyTime", &FlyAnimation::m_flyTime)
        .Field("m_endPositions", &FlyAnimation::m_endPositions)
        .Field("m_waitTime", &FlyAnimation::m_waitTime)
        .Field("m_endScale", &FlyAnimation::m_endScale);
}

void FlyAnimation::Inject(engine::Container& container) {
    levelState = container.Resolve<app::ILevelState>();
    collection = container.Resolve<ICollection>();
}

void FlyAnimation::Awake() {
    if (CollectAnimator* animator = m_collectAnimator.Get()) {
        // The animator keeps this function, so it holds a Ref and not a bare pointer; once this
        // component is gone the step does nothing.
        engine::Ref<FlyAnimation> self(this);
        animator->RegisterFlyAnimation([self](StarComponent& star, std::function<void()> callback) {
            if (FlyAnimation* fly = self.Get()) fly->Animate(star, std::move(callback));
        });
    } else {
        engine::Log::Error("FlyAnimation", "m_collectAnimator is not assigned");
    }
    levelStarted = engine::ScopedSubscription<>(levelState->LevelStarted(), [this] { OnLevelStarted(); });
}

void FlyAnimation::OnLevelStarted() {
    // Read at level start only. The collector stores a star before its flight, so reading again at
    // take-off would count the flying star too and skip a slot.
    currentStarsCollected = StarFlagsUtility::Count(collection->GetCollectablesOnLevel(levelState->CurrentLevelID()).StarsCollected);
}

engine::Vector2 FlyAnimation::PathPoint(engine::Vector2 start, engine::Vector2 end, float t) {
    // Keeps a negative t away from the square root. At t = 0.25 the point is 0.5 of the way across
    // but only 0.0625 of the way in y.
    t = std::max(t, 0.0f);
    float fx = std::min(std::sqrt(t), 1.0f);
    float fy = std::min(t * t, 1.0f);
    return {start.x + (end.x - start.x) * fx, start.y + (end.y - start.y) * fy};
}

void FlyAnimation::Animate(StarComponent& star, std::function<void()> callback) {
    StartRoutine(Fly(engine::Ref<StarComponent>(&star), std::move(callback)));
}

engine::Routine FlyAnimation::Fly(engine::Ref<StarComponent> starRef, std::function<void()> callback) {
    engine::Camera* camera = engine::Camera::Main();
    engine::Canvas* canvas = m_canvas.Get();
    StarComponent* star = starRef.Get();
    if (!camera || !canvas || !star || m_endPositions.empty()) {
        engine::Log::Error("FlyAnimation", "cannot fly: no main camera, canvas, star or slot");
        // The star is still hidden and the callback still called, so the chain goes on without a
        // flight.
        if (star) star->Hide();
        if (callback) callback();
        co_return;
    }
    engine::Transform* transform = star->GetTransform();
    engine::Vector2 pixels = canvas->PixelSize();
    engine::Vector3 viewport = camera->WorldToViewportPoint(transform->Position());
    engine::Vector2 start{viewport.x * pixels.x, viewport.y * pixels.y};
    // More stars than slots (level and extra stars together): the last slot takes the rest.
    size_t slot = static_cast<size_t>(std::clamp<int32_t>(currentStarsCollected, 0, static_cast<int32_t>(m_endPositions.size()) - 1));
    // Raised before the first wait, so a star that sets off during this flight gets the next slot.
    ++currentStarsCollected;
    engine::RectTransform* target = m_endPositions[slot].Get();
    // The slot's position is taken as canvas pixels without conversion; an unset slot sends the
    // star to the origin.
    engine::Vector3 endWorld = target ? target->GetTransform()->Position() : engine::Vector3{};
    engine::Vector2 end{endWorld.x, endWorld.y};
    engine::Quaternion startRotation = transform->Rotation();
    engine::Vector3 startScale = transform->LocalScale();
    // An m_endScale of 0.5 gives a scale of about 0.417 on each axis.
    engine::Vector3 endScale = engine::Vector3(1.0f, 1.0f, 1.0f) * (m_endScale / 1.2f);
    auto place = [&](engine::Vector2 point) {
        engine::Vector3 world = camera->ViewportToWorldPoint({point.x / pixels.x, point.y / pixels.y, 0.0f});
        // The conversion gives a depth that depends on the camera; the star is put on the z = 0
        // plane instead.
        world.z = 0.0f;
        transform->SetPosition(world);
    };
    float startTime = engine::Time::TimeSinceStart();
    while (true) {
        // Looked up again after each wait, since the star may be destroyed in between; transform
        // belongs to it and is used only after this check. The callback is not called in that
        // case.
        star = starRef.Get();
        if (!star) co_return;  // the level went away mid-flight
        float elapsed = engine::Time::TimeSinceStart() - startTime;
        if (elapsed >= m_flyTime) break;
        float t = m_flyTime > 0.0f ? elapsed / m_flyTime : 1.0f;
        float clamped = std::clamp(t, 0.0f, 1.0f);
        place(PathPoint(start, end, t));
        transform->SetRotation(engine::Quaternion::Lerp(startRotation, engine::Quaternion::Identity(), clamped).Normalized());
        transform->SetLocalScale(startScale + (endScale - startScale) * clamped);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing t = 1, so the star is put exactly on the slot here.
    place(end);
    star->Hide();
    if (callback) callback();
    co_await engine::WaitForSeconds(m_waitTime);
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::FlyAnimation, "FlyAnimation")
