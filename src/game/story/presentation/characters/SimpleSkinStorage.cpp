/*
 * Looks the scene's skin name up on whichever skeleton is passed in and falls back to that
 * skeleton's default skin. Nothing is kept between calls, so a changed m_skinName counts from the
 * next GetSkin.
 */
#include "game/story/presentation/characters/SimpleSkinStorage.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonData.h"

ENGINE_REGISTER_COMPONENT(game::story::SimpleSkinStorage, "SimpleSkinStorage")

namespace game::story {

void SimpleSkinStorage::Reflect(engine::TypeBuilder<SimpleSkinStorage>& t) {
    t.Field("m_skinName", &SimpleSkinStorage::m_skinName).Implements<SkinStorage>("SkinStorage");
}

std::shared_ptr<engine::skeleton::Skin> SimpleSkinStorage::GetSkin(const engine::skeleton::SkeletonData& skeleton) const {
    if (auto skin = skeleton.FindSkin(m_skinName)) return skin;
    return skeleton.DefaultSkin();
}

// m_skinName plays no part here, even when the skeleton has that skin.
std::shared_ptr<engine::skeleton::Skin> SimpleSkinStorage::GetDefaultSkin(const engine::skeleton::SkeletonData& skeleton) const {
    return skeleton.DefaultSkin();
}

}  // namespace game::story
