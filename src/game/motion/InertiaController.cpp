/*
 * Simulates the listed bones on top of a skeleton animation, driven by two of its events. Awake
 * fills the force list and subscribes. Rebuilt leads to Rebuild, which resolves bone names into
 * fresh states, and UpdateWorld leads to Simulate, which advances those states and writes the
 * result into the bones. Both share lastTime, so the first step after a rebuild is measured from
 * that rebuild.
 */
#include "game/motion/InertiaController.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "game/motion/AccumulatedForce.h"
#include "game/motion/BoneExtensions.h"
#include "game/motion/GravityForce.h"
#include "game/motion/MovementForce.h"
#include "game/motion/SpringForce.h"
#include "game/motion/WindForce.h"

namespace game::motion {

using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonRenderer;

ENGINE_REGISTER_COMPONENT(InertiaController, "InertiaController")

void InertiaController::Reflect(engine::TypeBuilder<InertiaController>& t) {
    t.Field("m_timeScale", &InertiaController::m_timeScale);
    t.Field("m_skeleton", &InertiaController::m_skeleton);
    t.Field("m_bones", &InertiaController::m_bones);
    t.Field("m_wind", &InertiaController::m_wind);
}

void InertiaController::AddBones(const std::vector<std::string>& boneNames) {
    for (const auto& name : boneNames) m_bones.emplace_back(name);
}

void InertiaController::Awake() {
    // Starting from an empty list keeps a repeated Awake from applying each force twice.
    impulseSystem.impulses.clear();
    impulseSystem.impulses.push_back(std::make_unique<AccumulatedForce>());
    impulseSystem.impulses.push_back(std::make_unique<MovementForce>());
    impulseSystem.impulses.push_back(std::make_unique<SpringForce>());
    impulseSystem.impulses.push_back(std::make_unique<WindForce>(m_wind, [] { return engine::Time::TimeSinceStart(); }));
    impulseSystem.impulses.push_back(std::make_unique<GravityForce>());

    // Remembers which skeleton was subscribed to, so OnDestroy unsubscribes from that one even if
    // m_skeleton has been reassigned since.
    subscribed = m_skeleton;
    SkeletonAnimation* skeleton = subscribed.Get();
    if (!skeleton) return;
    rebuildToken = skeleton->Rebuilt.Subscribe([this](SkeletonRenderer&) { Rebuild(); });
    // A skeleton that is already valid may have raised Rebuilt before this subscription, so the
    // states are built here directly.
    if (skeleton->IsValid()) Rebuild();
    updateToken = skeleton->UpdateWorld.Subscribe([this](SkeletonAnimation&) { Simulate(); });
}

void InertiaController::OnDestroy() {
    if (SkeletonAnimation* s = subscribed.Get()) {
        s->Rebuilt.Unsubscribe(rebuildToken);
        s->UpdateWorld.Unsubscribe(updateToken);
    }
    subscribed = nullptr;
}

void InertiaController::Rebuild() {
    SkeletonAnimation* s = m_skeleton.Get();
    if (!s || !s->GetSkeleton()) return;
    engine::skeleton::Skeleton& skeleton = *s->GetSkeleton();
    lastTime = skeleton.Time();
    bones.clear();
    for (const auto& constants : m_bones) {
        BoneState state;
        state.Constants = constants;
        state.Bone = skeleton.FindBone(constants.m_boneName);
        // Starting from the current pose keeps MovementForce from reading the bone's whole
        // distance from the origin as movement in the first step.
        if (state.Bone) state.WorldPosition = BoneExtensions::GetWorldPosition(*state.Bone, *s->GetTransform());
        else engine::Log::Error("InertiaController", "{}: the skeleton has no bone '{}'", engine::World::Describe(this), constants.m_boneName);
        // Added even when the bone is missing, so bones keeps the same indices as m_bones;
        // Simulate skips such entries.
        bones.push_back(state);
    }
}

void InertiaController::Simulate() {
    SkeletonAnimation* s = m_skeleton.Get();
    if (!s || !s->GetSkeleton()) return;
    engine::skeleton::Skeleton& skeleton = *s->GetSkeleton();
    deltaTime = skeleton.Time() - lastTime;
    lastTime = skeleton.Time();
    if (deltaTime == 0) return;  // the animation did not advance
    const engine::Transform& transform = *s->GetTransform();
    // Each bone's impulse is gathered just before it moves, so later bones see earlier ones moved.
    for (BoneState& state : bones) {
        if (!state.Bone) continue;
        // With a step of 0.02 and a time scale of 100 the forces see 2, while the integration
        // below uses 0.02.
        Impulse impulse = impulseSystem.GetImpulse(ImpulseArguments{deltaTime * m_timeScale, &transform, &state});
        // Damping of 0.1 keeps 90% of the impulse. AccumulatedForce feeds the result back in the
        // next step, so without other forces a velocity of 1 falls to 0.9, then 0.81.
        impulse = impulse * (1 - state.Constants.m_damping);
        engine::Vector2 oldPosition = state.Position;
        float oldRotation = state.Rotation;
        state.Velocity = impulse.Position;
        state.AngularVelocity = impulse.Rotation;
        state.Position += impulse.Position * deltaTime;
        state.Rotation += impulse.Rotation * deltaTime;
        // Adds this step's change, not the total displacement. The rotation below works the same
        // way: a change of 0.05 at an angle power of 10 turns the bone by 0.5 degrees.
        BoneExtensions::AddOffset(*state.Bone, (state.Position - oldPosition) * state.Constants.m_positionPower);
        state.Bone->rotation += (state.Rotation - oldRotation) * state.Constants.m_anglePower;
        // Must precede the position read below, which would otherwise return where the bone was
        // before this move.
        state.Bone->UpdateWorldTransform();
        state.WorldPosition = BoneExtensions::GetWorldPosition(*state.Bone, transform);
    }
    // Bones hanging below the simulated ones follow them in the picture.
    skeleton.UpdateWorldTransform();
}

}  // namespace game::motion
