/*
 * Fetches a skin from a storage and puts it on a skeleton. Applying the stored or the default skin
 * needs the skeleton's data, so the skeleton is initialized on demand before the storage is asked.
 * Both paths end in Put, which swaps the skin and refreshes the pose.
 */
#include "game/story/presentation/characters/ApplySkin.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/story/presentation/characters/CombinedSkinStorage.h"

ENGINE_REGISTER_COMPONENT(game::story::ApplySkin, "ApplySkin")

namespace game::story {

void ApplySkin::Reflect(engine::TypeBuilder<ApplySkin>& t) {
    t.Field("m_skinStorage", &ApplySkin::m_skinStorage)
        .Field("m_skeleton", &ApplySkin::m_skeleton)
        .Field("m_applyOnStart", &ApplySkin::m_applyOnStart)
        .Field("m_defaultOnStart", &ApplySkin::m_defaultOnStart)
        .Method("Apply", &ApplySkin::Apply)
        .Method("ApplyDefault", &ApplySkin::ApplyDefault)
        .Method("Clear", &ApplySkin::Clear);
}

// Null when the storage is of another kind, which makes Clear skip the emptying and just apply
// again.
CombinedSkinStorage* ApplySkin::SkinStorage() const { return dynamic_cast<CombinedSkinStorage*>(m_skinStorage.Get()); }

std::shared_ptr<const engine::skeleton::SkeletonData> ApplySkin::SkeletonData() const {
    engine::skeleton::SkeletonAnimation* skeleton = m_skeleton.Get();
    // Start may run before the skeleton has been built, so it is built here.
    if (skeleton && !skeleton->GetSkeleton()) skeleton->Initialize();
    return skeleton ? skeleton->GetSkeletonData() : nullptr;
}

void ApplySkin::Start() {
    if (!m_applyOnStart) return;
    if (m_defaultOnStart) ApplyDefault();
    else Apply();
}

std::shared_ptr<engine::skeleton::Skin> ApplySkin::StoredSkin() const {
    auto data = SkeletonData();
    story::SkinStorage* storage = m_skinStorage.Get();
    return data && storage ? storage->GetSkin(*data) : nullptr;
}

// Subclasses override this to change the skin first; Start and Clear then use their version.
void ApplySkin::Apply() { Put(StoredSkin()); }

void ApplySkin::ApplyDefault() {
    auto data = SkeletonData();
    story::SkinStorage* storage = m_skinStorage.Get();
    if (data && storage) Put(storage->GetDefaultSkin(*data));
}

void ApplySkin::Clear() {
    if (CombinedSkinStorage* combined = SkinStorage()) combined->Clear();
    Apply();
}

// A null skin leaves the current one in place.
void ApplySkin::Put(std::shared_ptr<engine::skeleton::Skin> skin) {
    engine::skeleton::SkeletonAnimation* skeleton = m_skeleton.Get();
    if (!skeleton || !skeleton->GetSkeleton() || !skin) return;
    skeleton->GetSkeleton()->SetSkin(std::move(skin));
    // Slots can still hold attachments of the old skin, so they return to the setup pose. That
    // also drops what the animation had set, so the current animation is applied again at once.
    skeleton->GetSkeleton()->SetSlotsToSetupPose();
    if (engine::skeleton::AnimationState* state = skeleton->GetAnimationState()) state->Apply(*skeleton->GetSkeleton());
}

}  // namespace game::story
