/*
 * Poses a skeleton from an animation state, or from timeline clips while a timeline drives it.
 * Advance moves the clocks, applies the state, lets UpdateLocal listeners change local poses,
 * computes world transforms and raises UpdateWorld. A timeline frame starts with
 * BeginTimelineFrame, which lays down the base pose, followed by ApplyTimelineAnimation for its
 * clips. From then on timelineDriven_ keeps Advance from applying the state over that pose, until
 * ReleaseTimeline clears it.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

namespace engine::skeleton {

ENGINE_REGISTER_COMPONENT(SkeletonAnimation, "SkeletonAnimation")

void SkeletonAnimation::Reflect(TypeBuilder<SkeletonAnimation>& t) {
    t.Base<SkeletonRenderer>();
    t.Field("m_animationName", &SkeletonAnimation::m_animationName);
    t.Field("m_loop", &SkeletonAnimation::m_loop);
    t.Field("m_timeScale", &SkeletonAnimation::m_timeScale);
    t.Field("m_defaultMix", &SkeletonAnimation::m_defaultMix);
    t.Implements<ITimelineAnimationTarget>("ITimelineAnimationTarget");
}

void SkeletonAnimation::ClearState() {
    state_.reset();
    SkeletonRenderer::ClearState();
}

void SkeletonAnimation::OnInitialized() {
    auto stateData = std::make_shared<AnimationStateData>(data_);
    stateData->defaultMix = m_defaultMix;
    state_ = std::make_unique<AnimationState>(std::move(stateData));
    if (m_animationName.empty()) return;
    if (!data_->FindAnimation(m_animationName)) {
        // Shown in its setup pose rather than not at all.
        Log::Error("SkeletonAnimation", "{}: {} has no animation '{}'", World::Describe(this), data_->name, m_animationName);
        return;
    }
    state_->SetAnimation(0, m_animationName, m_loop);
    state_->Apply(*skeleton_);
}

void SkeletonAnimation::Advance(float delta) {
    if (!skeleton_ || !state_) return;
    float d = delta * m_timeScale;
    skeleton_->Update(d);
    state_->Update(d);
    // The state's clock has already moved on, so after a timeline lets go the animation continues
    // from the time it has reached, not from where it was interrupted.
    if (!timelineDriven_) state_->Apply(*skeleton_);
    UpdateLocal.Raise(*this);
    skeleton_->UpdateWorldTransform();
    UpdateWorld.Raise(*this);
}

std::vector<std::string> SkeletonAnimation::TimelineAnimationNames() const {
    std::vector<std::string> names;
    if (data_)
        for (const auto& a : data_->animations) names.push_back(a.Name());
    return names;
}

void SkeletonAnimation::BeginTimelineFrame() {
    timelineDriven_ = true;
    if (!skeleton_ || !state_) return;
    if (state_->TrackCount() > 0) {
        // Clips blend over the state's pose: same apply, so what the state wrote is kept as the base.
        state_->Apply(*skeleton_);
        timelineStamp_ = skeleton_->CurrentApplyStamp();
    } else {
        skeleton_->SetBonesToSetupPose();
        // No state apply ran for this frame, so the clips get a new stamp of their own to share.
        timelineStamp_ = skeleton_->NextApplyStamp();
    }
}

void SkeletonAnimation::ReleaseTimeline() {
    if (!timelineDriven_) return;
    timelineDriven_ = false;
    // Gives the next Advance a setup pose to apply the state over, in place of the last clip's
    // pose.
    if (skeleton_) skeleton_->SetBonesToSetupPose();
}

void SkeletonAnimation::ApplyTimelineAnimation(const std::string& name, double time, float weight, bool loop) {
    if (!skeleton_) return;
    const Animation* a = data_->FindAnimation(name);
    if (!a) {
        // Remembers the last missing name, so a clip that asks for it frame after frame is
        // reported once.
        if (warnedName_ != name) Log::Warning("SkeletonAnimation", "{}: no animation '{}'", World::Describe(this), name);
        warnedName_ = name;
        return;
    }
    float t = static_cast<float>(time);
    // For a 2 second animation, time 5 becomes 1 when looping and 2 when not, and a negative time
    // becomes 0. The duration test keeps fmod from a zero divisor.
    if (loop && a->Duration() > 0) t = std::fmod(std::max(t, 0.0f), a->Duration());
    else t = std::min(std::max(t, 0.0f), a->Duration());
    // The stamp comes from BeginTimelineFrame, so that call has to precede the clips of each
    // frame.
    a->Apply(*skeleton_, t, ApplyOptions{weight, MixMode::Replace, weight >= 0.5f, timelineStamp_});
}

}  // namespace engine::skeleton
