/*
 * Makes a camera frame that follows a skeleton bone. CreatePlayable copies the clip's settings
 * into a playable, OnGraphStart looks up the skeleton through the director, and Position works out
 * the bone's place whenever the framer reads it. A clip without a skeleton gives up its framer, so
 * the inherited play and stop handlers do nothing.
 */
#include "game/camera/DynamicBoneFrameClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/timeline/PlayableDirector.h"

ENGINE_REGISTER_STRUCT(game::camera::DynamicBoneFrameClip, "DynamicBoneFrameClip")

namespace game::camera {

namespace {

// Resolves the clip's skeleton when the graph starts and then behaves as the
// bone frame; with no skeleton it never registers with the framer.
class BoneFramePlayable : public DynamicBoneFrameClip::FrameFollowBoneBehaviour {
public:
    explicit BoneFramePlayable(const DynamicBoneFrameClip& clip) : reference(clip.m_skeleton) {
        bone = clip.m_bone;
        offset = clip.m_offset;
        size = clip.m_size;
        rotation = clip.m_rotation;
        removeCondition = clip.m_removeCondition;
    }

    void OnGraphStart(const engine::ClipFrame& frame) override {
        // The base call must come first: it sets framer, which the last line may clear again.
        FrameFollowBoneBehaviour::OnGraphStart(frame);
        engine::GameObject* object = frame.director ? reference.Resolve(*frame.director) : nullptr;
        skeleton.Reset(object ? object->GetComponent<engine::skeleton::SkeletonRenderer>() : nullptr);
        if (!skeleton) framer.Reset();  // an empty playable
    }

private:
    // Kept from the clip because it can be resolved only once a director is at hand.
    engine::ExposedReference reference;
};

}  // namespace

engine::Vector2 DynamicBoneFrameClip::FrameFollowBoneBehaviour::Position() const {
    engine::skeleton::SkeletonRenderer* renderer = skeleton.Get();
    engine::skeleton::Skeleton* live = renderer ? renderer->GetSkeleton() : nullptr;
    // With no renderer to ask, the offset alone serves as the world position.
    if (!renderer) return offset;
    engine::skeleton::Bone* found = live ? live->FindBone(bone) : nullptr;
    // Without the bone the character's own origin is the next best framing.
    engine::Vector3 local = found ? engine::Vector3{found->WorldX(), found->WorldY(), 0} : engine::Vector3{};
    // Bone coordinates are relative to the skeleton object. The offset is added after the
    // transform, so the object's scale and roll do not affect it: an unscaled, unrotated object at
    // (3, 0), a bone at (0, 2) and offset (0, 1) give (3, 3).
    engine::Vector3 p = renderer->GetTransform()->TransformPoint(local);
    return engine::Vector2{p.x, p.y} + offset;
}

void DynamicBoneFrameClip::Reflect(engine::TypeBuilder<DynamicBoneFrameClip>& t) {
    t.Base<DynamicFrameClip>()
        .Field("m_skeleton", &DynamicBoneFrameClip::m_skeleton)
        .Field("m_skeletonData", &DynamicBoneFrameClip::m_skeletonData)
        .Field("m_bone", &DynamicBoneFrameClip::m_bone)
        .Field("m_offset", &DynamicBoneFrameClip::m_offset)
        .Field("m_size", &DynamicBoneFrameClip::m_size)
        .Field("m_rotation", &DynamicBoneFrameClip::m_rotation);
}

std::unique_ptr<engine::ClipPlayable> DynamicBoneFrameClip::CreatePlayable() const {
    return std::make_unique<BoneFramePlayable>(*this);
}

}  // namespace game::camera
