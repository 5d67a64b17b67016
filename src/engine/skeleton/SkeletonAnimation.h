#pragma once
// A scene skeleton with an animation state: plays m_animationName on track 0
// when built, and each frame advances the state by the scaled delta x
// m_timeScale, applies it, computes world transforms and raises UpdateWorld
// (secondary motion and followers hook there, before anything is drawn).
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine::skeleton {

class SkeletonAnimation : public SkeletonRenderer {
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

    static void Reflect(TypeBuilder<SkeletonAnimation>& t);

protected:
    void OnInitialized() override;

private:
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine::skeleton
