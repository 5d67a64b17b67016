#pragma once
// A frame clip that keeps a bone of a scene skeleton in view: the camera looks
// at the bone's world position plus m_offset. The skeleton is named through the
// director's references (timelines cannot point into a scene):
//   { "start": 4, "duration": 3, "easeIn": 1, "type": "DynamicBoneFrameClip",
//     "fields": { "m_skeleton": { "m_name": "mira" }, "m_bone": "head", "m_offset": [0, 1], "m_size": 4 } }
// When the reference does not resolve to an object with a skeleton the clip
// plays nothing (the camera keeps its other frames); a bone the skeleton
// lacks frames the skeleton object's origin.
#include <string>

#include "engine/core/AssetKey.h"
#include "engine/core/Ref.h"
#include "engine/timeline/ExposedReference.h"
#include "game/camera/CameraClips.h"
#include "game/camera/FramePlayableBehaviour.h"

namespace engine::skeleton {
class SkeletonRenderer;
}

namespace game::camera {

class DynamicBoneFrameClip : public DynamicFrameClip {
public:
    // A frame at the bone's world position; the bone is looked up again each
    // frame so a rebuilt skeleton is followed too.
    class FrameFollowBoneBehaviour : public FramePlayableBehaviour {
    public:
        engine::Ref<engine::skeleton::SkeletonRenderer> skeleton;  // its transform places the bone in the world
        std::string bone;
        engine::Vector2 offset;
        float size = 15.0f;
        float rotation = 0.0f;

        engine::Vector2 Position() const override;
        float Size() const override { return size; }
        float Rotation() const override { return rotation; }
    };

    engine::ExposedReference m_skeleton;
    engine::AssetKey m_skeletonData;  // authoring aid only: which skeleton the bone names belong to
    std::string m_bone = "root";
    engine::Vector2 m_offset;
    float m_size = 15.0f;
    float m_rotation = 0.0f;

    const engine::AssetKey& SkeletonData() const { return m_skeletonData; }
    // The clip's behaviour is made when its director builds the graph, since
    // only the director can resolve m_skeleton.
    std::unique_ptr<engine::ClipPlayable> CreatePlayable() const override;
    static void Reflect(engine::TypeBuilder<DynamicBoneFrameClip>& t);
};

}  // namespace game::camera
