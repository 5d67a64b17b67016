/*
 * Drives a bone from this object's position, the reverse of following one. While enabled, it
 * listens to the skeleton animation's UpdateLocal and, each time that is raised, overwrites the
 * bone's local x and y.
 */
#include "engine/skeleton/BoneTarget.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine::skeleton {

ENGINE_REGISTER_COMPONENT(BoneTarget, "BoneTarget")

void BoneTarget::Reflect(TypeBuilder<BoneTarget>& t) {
    t.Field("m_skeletonAnimation", &BoneTarget::m_skeletonAnimation);
    t.Field("m_boneName", &BoneTarget::m_boneName);
}

void BoneTarget::OnEnable() {
    // Remembers where the token came from, so OnDisable unsubscribes from the right object even if
    // the field has been changed since.
    subscribed_ = m_skeletonAnimation;
    if (SkeletonAnimation* s = subscribed_.Get()) token_ = s->UpdateLocal.Subscribe([this](SkeletonAnimation&) { Apply(); });
}

void BoneTarget::OnDisable() {
    if (SkeletonAnimation* s = subscribed_.Get()) s->UpdateLocal.Unsubscribe(token_);
    subscribed_ = nullptr;
}

void BoneTarget::Apply() {
    SkeletonAnimation* s = m_skeletonAnimation.Get();
    Skeleton* skeleton = s ? s->GetSkeleton() : nullptr;
    Bone* bone = skeleton ? skeleton->FindBone(m_boneName) : nullptr;
    if (!bone) return;
    // This object's position in skeleton space, then in the bone's parent's space.
    Vector3 local = s->GetTransform()->InverseTransformPoint(GetTransform()->Position());
    // WorldToParent inverts the parent's stored world transform, which may be older than the
    // current local poses, so it is brought up to date first.
    if (bone->Parent()) skeleton->UpdateWorldTransformTo(*bone->Parent());
    Vector2 p = bone->WorldToParent({local.x, local.y});
    // Only the position is replaced; rotation, scale and shear stay, and the world transform
    // changes with its next update.
    bone->x = p.x;
    bone->y = p.y;
}

}  // namespace engine::skeleton
