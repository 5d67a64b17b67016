#pragma once
// Puts a storage's skin on a scene skeleton: on its first frame (unless told
// not to) and whenever a choice changes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::skeleton {
class SkeletonAnimation;
class SkeletonData;
class Skin;
}  // namespace engine::skeleton

namespace game::story {

class CombinedSkinStorage;
class SkinStorage;

class ApplySkin : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<story::SkinStorage> m_skinStorage;
    engine::Ref<engine::skeleton::SkeletonAnimation> m_skeleton;
    bool m_applyOnStart = true;
    bool m_defaultOnStart = false;
    // ----------------------------------------------------------------------------

    // The storage when it is a combined one, else null.
    CombinedSkinStorage* SkinStorage() const;
    // Null while the skeleton has not loaded.
    std::shared_ptr<const engine::skeleton::SkeletonData> SkeletonData() const;

    // The storage's skin, on the skeleton in its setup slots and current animation pose.
    virtual void Apply();
    void ApplyDefault();
    // Forgets the combined storage's choices, then applies.
    void Clear();
    static void Reflect(engine::TypeBuilder<ApplySkin>& t);

protected:
    void Start() override;
    // Puts `skin` on the skeleton (nothing without a skeleton or skin).
    void Put(std::shared_ptr<engine::skeleton::Skin> skin);
    std::shared_ptr<engine::skeleton::Skin> StoredSkin() const;
};

}  // namespace game::story
