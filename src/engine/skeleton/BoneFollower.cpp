/*
 * Copies a bone's world position, and optionally its direction, onto this object's transform.
 * Follow looks the bone up by name on every call and keeps no pointer, so a replaced skeleton
 * needs no extra handling here. Without a renderer, skeleton or matching bone the object stays
 * put.
 */
#include "engine/skeleton/BoneFollower.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine::skeleton {

ENGINE_REGISTER_COMPONENT(BoneFollower, "BoneFollower")

void BoneFollower::Reflect(TypeBuilder<BoneFollower>& t) {
    t.Field("m_skeletonRenderer", &BoneFollower::m_skeletonRenderer);
    t.Field("m_boneName", &BoneFollower::m_boneName);
    t.Field("m_followBoneRotation", &BoneFollower::m_followBoneRotation);
    t.Field("m_followZPosition", &BoneFollower::m_followZPosition);
}

Bone* BoneFollower::GetBone() const {
    SkeletonRenderer* r = m_skeletonRenderer.Get();
    if (!r || !r->GetSkeleton() || m_boneName.empty()) return nullptr;
    return r->GetSkeleton()->FindBone(m_boneName);
}

bool BoneFollower::SetBone(const std::string& boneName) {
    // GetBone reads the member, so the name is stored before the test. A failed call therefore
    // also drops the bone followed before, and it fails as well while the renderer has no
    // skeleton.
    m_boneName = boneName;
    if (GetBone()) return true;
    m_boneName.clear();
    return false;
}

void BoneFollower::Follow() {
    Bone* bone = GetBone();
    if (!bone) return;
    Transform* skeletonTransform = m_skeletonRenderer->GetTransform();
    // Bone coordinates are in skeleton space, a plane at z = 0, and the skeleton object's
    // transform takes them to the scene.
    Vector3 p = skeletonTransform->TransformPoint({bone->WorldX(), bone->WorldY(), 0});
    Transform* t = GetTransform();
    if (!m_followZPosition) p.z = t->Position().z;
    t->SetPosition(p);
    if (m_followBoneRotation) {
        // Turning the bone's x axis into a scene direction includes the skeleton object's own
        // rotation. The angles set here replace any x and y rotation with 0.
        Vector3 dir = skeletonTransform->TransformDirection({bone->A(), bone->C(), 0});
        t->SetEulerAngles({0, 0, std::atan2(dir.y, dir.x) * Mathf::Rad2Deg});
    }
}

}  // namespace engine::skeleton
