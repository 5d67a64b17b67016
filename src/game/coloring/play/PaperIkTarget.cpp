/*
 * Keeps one bone of the paper's skeleton placed while this component is enabled. OnEnable
 * subscribes to the paper's UpdateLocal event, and each raise runs Apply, which turns the end's
 * world position into skeleton units, shortens it by m_progress and writes the bone's local x and
 * y. OnDisable ends the subscription.
 */
#include "game/coloring/play/PaperIkTarget.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"

namespace game::coloring {

using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(PaperIkTarget, "PaperIkTarget")

void PaperIkTarget::Reflect(engine::TypeBuilder<PaperIkTarget>& t) {
    t.Field("m_paper", &PaperIkTarget::m_paper);
    t.Field("m_boneName", &PaperIkTarget::m_boneName);
    t.Field("m_end", &PaperIkTarget::m_end);
    t.Field("m_progress", &PaperIkTarget::m_progress);
}

void PaperIkTarget::OnEnable() {
    // A paper assigned after this point is not followed until the component is enabled again.
    if (m_paper)
        subscription_ = engine::ScopedSubscription<engine::skeleton::SkeletonGraphic&>(
            m_paper->UpdateLocal, [this](engine::skeleton::SkeletonGraphic&) { Apply(); });
}

void PaperIkTarget::OnDisable() { subscription_ = {}; }

void PaperIkTarget::Apply() {
    engine::skeleton::SkeletonGraphic* paper = m_paper.Get();
    engine::skeleton::Skeleton* skeleton = paper ? paper->GetSkeleton() : nullptr;
    engine::skeleton::Bone* bone = skeleton ? skeleton->FindBone(m_boneName) : nullptr;
    if (!bone || !m_end || paper->m_scale == 0) return;
    // The end in skeleton units (the skeleton's origin is the paper's pivot).
    auto* rect = paper->GetComponent<engine::RectTransform>();
    const Vector3 endWorld = m_end->GetTransform()->Position();
    const Vector3 local = rect ? rect->InverseTransformPoint(endWorld) : paper->GetTransform()->InverseTransformPoint(endWorld);
    const float t = std::clamp(m_progress, 0.0f, 1.0f);
    // Dividing by m_scale turns paper units into skeleton units. For local (300, -150), a scale of
    // 0.5 and t 0.25 the target is (150, -75).
    const Vector2 target{local.x / paper->m_scale * t, local.y / paper->m_scale * t};
    // WorldToParent goes through the parent's world transform, so that must be current first;
    // otherwise the bone would be placed against an outdated pose.
    if (bone->Parent()) skeleton->UpdateWorldTransformTo(*bone->Parent());
    const Vector2 p = bone->WorldToParent(target);
    bone->x = p.x;
    bone->y = p.y;
}

}  // namespace game::coloring
