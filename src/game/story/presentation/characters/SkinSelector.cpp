/*
 * Passes a picked skin name to the combined storage behind an ApplySkin and has the skin put on
 * again.
 */
#include "game/story/presentation/characters/SkinSelector.h"

#include "engine/reflect/Reflect.h"
#include "game/story/presentation/characters/ApplySkin.h"
#include "game/story/presentation/characters/CombinedSkinStorage.h"

ENGINE_REGISTER_COMPONENT(game::story::SkinSelector, "SkinSelector")

namespace game::story {

void SkinSelector::Reflect(engine::TypeBuilder<SkinSelector>& t) {
    t.Field("m_applySkin", &SkinSelector::m_applySkin).Field("m_slotIndex", &SkinSelector::m_slotIndex).Method("SelectSkin", &SkinSelector::SelectSkin);
}

void SkinSelector::SelectSkin(const std::string& skinName) {
    ApplySkin* apply = m_applySkin.Get();
    if (!apply) return;
    // Stored before Apply, which reads the choice back. Any other kind of storage gives null here,
    // and its skin is applied again with no choice kept.
    if (CombinedSkinStorage* storage = apply->SkinStorage()) storage->SelectSkin(m_slotIndex, skinName);
    apply->Apply();
}

}  // namespace game::story
