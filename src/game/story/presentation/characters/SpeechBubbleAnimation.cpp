/*
 * Runs a speech bubble as a coroutine: Show ties the follower to a bone, sets the icon, turns the
 * objects on, then plays "Open", loops "Idle" for the duration, plays "Close" and turns the
 * objects off. The shorter ShowBubble overloads fill in scene defaults and end in the
 * four-argument one, which replaces a running routine. PlayOnce does the waiting for "Open" and
 * "Close", one frame at a time.
 */
#include "game/story/presentation/characters/SpeechBubbleAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

ENGINE_REGISTER_COMPONENT(game::story::SpeechBubbleAnimation, "SpeechBubbleAnimation")

namespace game::story {

void SpeechBubbleAnimation::Reflect(engine::TypeBuilder<SpeechBubbleAnimation>& t) {
    t.Field("m_bubble", &SpeechBubbleAnimation::m_bubble)
        .Field("m_icon", &SpeechBubbleAnimation::m_icon)
        .Field("m_boneFollower", &SpeechBubbleAnimation::m_boneFollower)
        .Field("m_bubbleObjects", &SpeechBubbleAnimation::m_bubbleObjects)
        .Field("m_thinker", &SpeechBubbleAnimation::m_thinker)
        .Field("m_bubbleIcon", &SpeechBubbleAnimation::m_bubbleIcon)
        .Field("m_duration", &SpeechBubbleAnimation::m_duration)
        .Field("m_boneName", &SpeechBubbleAnimation::m_boneName)
        .Method("ShowBubble", static_cast<void (SpeechBubbleAnimation::*)()>(&SpeechBubbleAnimation::ShowBubble));
}

void SpeechBubbleAnimation::ShowBubble() { ShowBubble(m_thinker.Get(), m_bubbleIcon, m_duration, m_boneName); }

void SpeechBubbleAnimation::ShowBubble(const engine::AssetKey& icon) { ShowBubble(m_thinker.Get(), icon, m_duration, m_boneName); }

void SpeechBubbleAnimation::ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                                       const std::string& markerBoneName) {
    // An earlier Show left running would hide the new bubble when its own time ran out. The
    // stopped one never reaches its last step, so the objects stay on for the new routine.
    StopAllRoutines();
    StartRoutine(Show(thinker ? thinker : m_thinker.Get(), message, duration, markerBoneName));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's strings could dangle after the first wait.
engine::Routine SpeechBubbleAnimation::Show(engine::Ref<engine::skeleton::SkeletonRenderer> thinker, engine::AssetKey message, float duration,
                                            std::string boneName) {
    if (engine::skeleton::BoneFollower* follower = m_boneFollower.Get()) {
        // Drops the bone of the previous thinker before the new one is looked up.
        follower->Clear();
        follower->SetSkeletonRenderer(thinker.Get());
        engine::skeleton::SkeletonRenderer* renderer = thinker.Get();
        // The checks run left to right, so SetBone is tried only with a loaded skeleton and a bone
        // name.
        bool found = renderer && renderer->GetSkeleton() && !boneName.empty() && follower->SetBone(boneName);
        if (!found) {
            follower->Clear();
            engine::Log::Warning("SpeechBubbleAnimation", "Bone '" + boneName + "' not found on skeleton '" +
                                 (renderer ? renderer->GetGameObject()->Name() : std::string("null")) +
                                 "'; bubble will not follow the head bone.");
        } else {
            // Placed now, ahead of SetObjectsActive below, so that the bubble does not first show
            // where it last stood.
            follower->Follow();
        }
    }
    if (engine::SpriteRenderer* icon = m_icon.Get()) icon->m_sprite = message;
    SetObjectsActive(true);
    co_await PlayOnce("Open");
    if (auto* bubble = m_bubble.Get(); bubble && bubble->GetAnimationState()) {
        bubble->GetAnimationState()->SetAnimation(0, "Idle", true);
    }
    // Counts the idle time alone: with a duration of 2 the bubble is up for 2 seconds plus the
    // lengths of "Open" and "Close".
    co_await engine::WaitForSeconds(duration);
    co_await PlayOnce("Close");
    SetObjectsActive(false);
}

// Plays `animation` once on track 0 and ends when it completes (at once
// without a bubble skeleton).
engine::Routine SpeechBubbleAnimation::PlayOnce(std::string animation) {
    engine::skeleton::SkeletonAnimation* bubble = m_bubble.Get();
    if (!bubble || !bubble->GetAnimationState()) co_return;
    // Only the address is kept: the track owns the entry, and a replaced entry ends the wait.
    const engine::skeleton::TrackEntry* entry = bubble->GetAnimationState()->SetAnimation(0, animation, false).get();
    // Looked up again through the Ref on each pass, since the skeleton may be destroyed between
    // frames.
    engine::Ref<engine::skeleton::SkeletonAnimation> watched = bubble;
    while (true) {
        engine::skeleton::SkeletonAnimation* b = watched.Get();
        engine::skeleton::AnimationState* state = b ? b->GetAnimationState() : nullptr;
        // The order matters: entry is read only once track 0 is seen to hold that same address,
        // because a replaced entry may already be freed.
        if (!state || state->GetCurrent(0) != entry || entry->IsComplete()) co_return;
        co_await engine::NextFrame{};
    }
}

void SpeechBubbleAnimation::SetObjectsActive(bool active) {
    for (const auto& object : m_bubbleObjects)
        if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace game::story
