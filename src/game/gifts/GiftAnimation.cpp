/*
 * Shows the state of the daily gift on a skeleton and steers one of its bones after a scene
 * transform. Enabling chooses the first animation from the gift timer and registers for its
 * completion, so the box turns ready without polling; disabling drops both subscriptions. Playback
 * is split over tracks, which lets the glow and the shake run beside the main animation.
 * FollowEndpoint runs on the skeleton's UpdateWorld event.
 */
#include "game/gifts/GiftAnimation.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/gifts/IDailyGiftManager.h"

namespace game::album {

using engine::skeleton::SkeletonGraphic;

void GiftAnimation::Reflect(engine::TypeBuilder<GiftAnimation>& t) {
    t.Field("m_animation", &GiftAnimation::m_animation)
        .Field("m_track", &GiftAnimation::m_track)
        .Field("m_glowTrack", &GiftAnimation::m_glowTrack)
        .Field("m_buzzTrack", &GiftAnimation::m_buzzTrack)
        .Field("m_start", &GiftAnimation::m_start)
        .Field("m_idle", &GiftAnimation::m_idle)
        .Field("m_end", &GiftAnimation::m_end)
        .Field("m_ready", &GiftAnimation::m_ready)
        .Field("m_unboxing", &GiftAnimation::m_unboxing)
        .Field("m_glowStart", &GiftAnimation::m_glowStart)
        .Field("m_glowIdle", &GiftAnimation::m_glowIdle)
        .Field("m_buzz", &GiftAnimation::m_buzz)
        .Field("m_endpointIK", &GiftAnimation::m_endpointIK)
        .Field("m_endpointPosition", &GiftAnimation::m_endpointPosition)
        .Field("m_ikTargetBone", &GiftAnimation::m_ikTargetBone);
}

void GiftAnimation::Inject(engine::Container& container) { giftManager = container.Resolve<IDailyGiftManager>(); }

// Null when no graphic is set; the playing methods test for it and then leave the tracks alone.
engine::skeleton::AnimationState* GiftAnimation::AnimationState() const {
    SkeletonGraphic* graphic = m_animation.Get();
    return graphic ? graphic->GetAnimationState() : nullptr;
}

void GiftAnimation::OnEnable() {
    SkeletonGraphic* graphic = m_animation.Get();
    if (!graphic || !giftManager) return;
    // Comes before the Play calls below, which fetch the animation state from the graphic.
    graphic->Initialize(false);
    worldToken = graphic->UpdateWorld.Subscribe([this](SkeletonGraphic&) { FollowEndpoint(); });
    if (giftManager->GiftTimer().IsCompleted()) PlayReady(false);
    else PlayNotReady(true);
    // The false matters: a timer that has already completed was handled just above, and an
    // immediate callback would play the end animation over the ready loop.
    timerToken = giftManager->GiftTimer().RegisterCallback([this] { OnTimerComplete(); }, false);
}

void GiftAnimation::OnDisable() {
    // OnEnable can return before it registers anything, so the token is tested too. Clearing it
    // afterwards keeps a second disable from unregistering again.
    if (giftManager && timerToken) giftManager->GiftTimer().UnregisterCallback(timerToken);
    timerToken = {};
    if (SkeletonGraphic* graphic = m_animation.Get()) graphic->UpdateWorld.Unsubscribe(worldToken);
    worldToken = {};
}

void GiftAnimation::OnTimerComplete() { PlayReady(true); }

void GiftAnimation::PlayReady(bool withTransition) {
    auto* state = AnimationState();
    if (!state) return;
    if (withTransition) {
        // m_end plays once and m_ready is queued behind it as a loop. The mix duration of 0 makes
        // the first one cut in without a blend from whatever the track showed.
        state->SetAnimation(m_track, m_end, false)->SetMixDuration(0);
        state->AddAnimation(m_track, m_ready, true, 0);
    } else {
        state->SetAnimation(m_track, m_ready, true)->SetMixDuration(0);
    }
    // The glow follows the same pattern on its own track: the start once, then the idle loop.
    state->SetAnimation(m_glowTrack, m_glowStart, false);
    state->AddAnimation(m_glowTrack, m_glowIdle, true, 0);
}

void GiftAnimation::PlayNotReady(bool withTransition) {
    auto* state = AnimationState();
    if (!state) return;
    if (withTransition) {
        state->SetAnimation(m_track, m_start, false)->SetMixDuration(0);
        state->AddAnimation(m_track, m_idle, true, 0);
    } else {
        state->SetAnimation(m_track, m_idle, true)->SetMixDuration(0);
    }
    // Ends a glow that an earlier PlayReady left looping.
    state->SetEmptyAnimation(m_glowTrack, 0);
}

void GiftAnimation::Buzz() {
    auto* state = AnimationState();
    if (!state) return;
    state->SetAnimation(m_buzzTrack, m_buzz, false);
    // The empty animation queued after the shake releases the track, mixing out over 0.1 seconds,
    // so the last pose of the shake does not stay on top of the main track.
    state->AddEmptyAnimation(m_buzzTrack, 0.1f, 0);
}

void GiftAnimation::StartUnboxing() {
    // The endpoint moves before the unboxing starts, so the chain already reaches for the right
    // place. Without both transforms it stays where it is and the animation plays all the same.
    if (engine::Transform* ik = m_endpointIK.Get())
        if (engine::Transform* to = m_endpointPosition.Get()) ik->SetPosition(to->Position());
    auto* state = AnimationState();
    if (!state) return;
    state->SetAnimation(m_track, m_unboxing, false);
    state->SetEmptyAnimation(m_glowTrack, 0.1f);
}

// The IK chain's target bone sits where m_endpointIK is; the constraint then
// bends the chain towards it.
void GiftAnimation::FollowEndpoint() {
    SkeletonGraphic* graphic = m_animation.Get();
    engine::Transform* ik = m_endpointIK.Get();
    auto* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    engine::skeleton::Bone* bone = skeleton ? skeleton->FindBone(m_ikTargetBone) : nullptr;
    // The scale is a divisor below, so 0 has to leave here.
    if (!bone || !ik || graphic->m_scale == 0) return;
    // The endpoint goes from world space to the graphic's local space, and the division by m_scale
    // then gives skeleton units: at a scale of 0.5, a local x of 40 becomes 80.
    engine::Vector3 local = graphic->GetTransform()->InverseTransformPoint(ik->Position());
    // The conversion into the parent's space needs the parent's current world transform; a root
    // bone has no parent to update.
    if (bone->Parent()) skeleton->UpdateWorldTransformTo(*bone->Parent());
    const engine::Vector2 p = bone->WorldToParent({local.x / graphic->m_scale, local.y / graphic->m_scale});
    bone->x = p.x;
    bone->y = p.y;
    // The bone's x and y are local values, so a further pass is needed to carry them into the
    // world transforms.
    skeleton->UpdateWorldTransform();
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::GiftAnimation, "GiftAnimation")
