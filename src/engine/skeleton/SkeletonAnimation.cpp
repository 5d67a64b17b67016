#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/reflect/Reflect.h"

namespace engine::skeleton {

ENGINE_REGISTER_COMPONENT(SkeletonAnimation, "SkeletonAnimation")

void SkeletonAnimation::Reflect(TypeBuilder<SkeletonAnimation>& t) {
    t.Base<SkeletonRenderer>();
    t.Field("m_animationName", &SkeletonAnimation::m_animationName);
    t.Field("m_loop", &SkeletonAnimation::m_loop);
    t.Field("m_timeScale", &SkeletonAnimation::m_timeScale);
    t.Field("m_defaultMix", &SkeletonAnimation::m_defaultMix);
}

void SkeletonAnimation::ClearState() {
    state_.reset();
    SkeletonRenderer::ClearState();
}

void SkeletonAnimation::OnInitialized() {
    auto stateData = std::make_shared<AnimationStateData>(data_);
    stateData->defaultMix = m_defaultMix;
    state_ = std::make_unique<AnimationState>(std::move(stateData));
    if (!m_animationName.empty()) {
        state_->SetAnimation(0, m_animationName, m_loop);
        state_->Apply(*skeleton_);
    }
}

void SkeletonAnimation::Advance(float delta) {
    if (!skeleton_ || !state_) return;
    float d = delta * m_timeScale;
    skeleton_->Update(d);
    state_->Update(d);
    state_->Apply(*skeleton_);
    UpdateLocal.Raise(*this);
    skeleton_->UpdateWorldTransform();
    UpdateWorld.Raise(*this);
}

}  // namespace engine::skeleton
