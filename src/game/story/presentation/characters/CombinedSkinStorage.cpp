/*
 * Builds one skin by merging a named skin per slot, taking each name from the preferences or, for
 * a slot with no stored key, from the scene's defaults. SelectSkin and Clear change the
 * preferences and nothing on screen, so a skeleton shows the new choice once GetSkin has run again
 * and its result is applied. Reads, writes and deletes all form their key through SlotKey, which
 * keeps them in step.
 */
#include "game/story/presentation/characters/CombinedSkinStorage.h"

#include "engine/base/Exceptions.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonData.h"

ENGINE_REGISTER_COMPONENT(game::story::CombinedSkinStorage, "CombinedSkinStorage")

namespace game::story {

void CombinedSkinStorage::Reflect(engine::TypeBuilder<CombinedSkinStorage>& t) {
    t.Field("m_storageKey", &CombinedSkinStorage::m_storageKey)
        .Field("m_combinationSize", &CombinedSkinStorage::m_combinationSize)
        .Field("m_defaultSkins", &CombinedSkinStorage::m_defaultSkins)
        .Method("Clear", &CombinedSkinStorage::Clear)
        .Implements<SkinStorage>("SkinStorage");
}

std::string CombinedSkinStorage::SlotKey(int slot) const { return m_storageKey + std::to_string(slot + 1); }

std::string CombinedSkinStorage::DefaultFor(int slot) const {
    // A slot past the end of the list gets an empty name: with two defaults, slot 1 has one and
    // slot 2 does not.
    return slot < static_cast<int>(m_defaultSkins.size()) ? m_defaultSkins[static_cast<size_t>(slot)] : std::string();
}

std::shared_ptr<engine::skeleton::Skin> CombinedSkinStorage::GetSkin(const engine::skeleton::SkeletonData& skeleton) const {
    auto combined = std::make_shared<engine::skeleton::Skin>("default");
    for (int slot = 0; slot < m_combinationSize; ++slot) {
        // The presence of the key decides, not its text, so a stored empty string still counts as
        // a choice and keeps the default out.
        std::string name = engine::Prefs::HasKey(SlotKey(slot)) ? engine::Prefs::GetString(SlotKey(slot)) : DefaultFor(slot);
        if (auto skin = skeleton.FindSkin(name)) combined->AddSkin(*skin);
    }
    return combined;
}

std::shared_ptr<engine::skeleton::Skin> CombinedSkinStorage::GetDefaultSkin(const engine::skeleton::SkeletonData& skeleton) const {
    auto combined = std::make_shared<engine::skeleton::Skin>("default");
    // Goes by the length of the list, not by m_combinationSize as GetSkin does.
    for (const std::string& name : m_defaultSkins) {
        auto skin = skeleton.FindSkin(name);
        if (!skin)
            throw engine::ContentException("[CombinedSkinStorage] '" + m_storageKey + "': default skin '" + name + "' is not on skeleton '" + skeleton.name + "'");
        combined->AddSkin(*skin);
    }
    return combined;
}

void CombinedSkinStorage::SelectSkin(int slot, const std::string& skinName) { engine::Prefs::SetString(SlotKey(slot), skinName); }

void CombinedSkinStorage::Clear() {
    for (int slot = 0; slot < m_combinationSize; ++slot) engine::Prefs::DeleteKey(SlotKey(slot));
}

}  // namespace game::story
