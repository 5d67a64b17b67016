#pragma once
// A scene skeleton with an animation state: plays m_animationName on track 0
// when built, and each frame advances the state by the scaled delta x
// m_timeScale, applies it, computes world transforms and raises UpdateWorld
// (secondary motion and followers hook there, before anything is drawn).
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/timeline/ITimelineAnimationTarget.h"

namespace engine::skeleton {

class SkeletonAnimation : public SkeletonRenderer, public ITimelineAnimationTarget {
public:
    // --- scene fields ---------------------------------------------------------
    std::string m_animationName;  // starting animation; empty: none
    bool m_loop = true;
    float m_timeScale = 1;
    float m_defaultMix = 0.2f;    // mix duration between animations unless set per entry
    // ----------------------------------------------------------------------------

    // Null while the component has no skeleton.
    AnimationState* GetAnimationState() const { return state_.get(); }

    // After the state is applied, before world transforms (bone overrides set local poses here).
    Event<SkeletonAnimation&> UpdateLocal;
    // After the world transforms of the frame.
    Event<SkeletonAnimation&> UpdateWorld;

    void ClearState() override;
    void Advance(float delta) override;

    // A timeline animation track poses the skeleton instead of the state while
    // it drives it: each frame starts from the state's pose (or the setup pose
    // when no track plays) and the clips blend over it (weight 1 replaces what
    // they key); the state keeps its time.
    std::vector<std::string> TimelineAnimationNames() const override;
    void BeginTimelineFrame() override;
    void ApplyTimelineAnimation(const std::string& name, double time, float weight, bool loop) override;
    // Back to the state: what only the timeline posed returns to the setup pose.
    void ReleaseTimeline() override;

    static void Reflect(TypeBuilder<SkeletonAnimation>& t);

protected:
    void OnInitialized() override;

private:
    std::unique_ptr<AnimationState> state_;
    bool timelineDriven_ = false;
    int timelineStamp_ = 0;
    std::string warnedName_;
};

}  // namespace engine::skeleton
