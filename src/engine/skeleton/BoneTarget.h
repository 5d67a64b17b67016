#pragma once
// Puts a bone of a scene skeleton where this object is, each frame before the
// skeleton's world transforms: an IK constraint whose target is that bone then
// reaches for this object (drag the object, or tween it, and the limb follows).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::skeleton {

class SkeletonAnimation;

class BoneTarget : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    Ref<SkeletonAnimation> m_skeletonAnimation;
    std::string m_boneName;
    // ----------------------------------------------------------------------------

    // Sets the bone's local position so that its world position is this object's.
    void Apply();

    static void Reflect(TypeBuilder<BoneTarget>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SkeletonAnimation> subscribed_;
    EventToken token_;
};

}  // namespace engine::skeleton
