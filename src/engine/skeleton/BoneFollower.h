#pragma once
// Keeps this object on a bone of a scene skeleton: after the skeletons are
// posed (late update) its position becomes the bone's world position, and with
// m_followBoneRotation its z rotation the bone's world rotation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::skeleton {

class Bone;
class SkeletonRenderer;

class BoneFollower : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    Ref<SkeletonRenderer> m_skeletonRenderer;
    std::string m_boneName;
    bool m_followBoneRotation = false;
    bool m_followZPosition = false;  // else z stays
    // ----------------------------------------------------------------------------

    SkeletonRenderer* GetSkeletonRenderer() const { return m_skeletonRenderer.Get(); }
    void SetSkeletonRenderer(SkeletonRenderer* renderer) { m_skeletonRenderer = renderer; }
    // Follows `boneName`; false (and following nothing) when the skeleton lacks it.
    bool SetBone(const std::string& boneName);
    // Follows nothing (the object stays where it is).
    void Clear() { m_boneName.clear(); }
    // The followed bone, or null.
    Bone* GetBone() const;

    // Moves the object onto the bone now.
    void Follow();

    static void Reflect(TypeBuilder<BoneFollower>& t);

protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace engine::skeleton
