#pragma once
// A skin assembled from one chosen skin per slot (an outfit, a hat...). The
// choices persist in the preferences store, one text value per slot under
// m_storageKey followed by the slot number counted from 1 ("tovik_1").
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/story/presentation/characters/SkinStorage.h"

namespace game::story {

class CombinedSkinStorage : public engine::Component, public SkinStorage {
public:
    // --- scene fields ---------------------------------------------------------
    std::string m_storageKey;
    int32_t m_combinationSize = 0;
    std::vector<std::string> m_defaultSkins;  // one per slot
    // ----------------------------------------------------------------------------

    // The chosen skins; a stored name the skeleton lacks leaves its slot out.
    std::shared_ptr<engine::skeleton::Skin> GetSkin(const engine::skeleton::SkeletonData& skeleton) const override;
    // The default skins; one the skeleton lacks is a content error.
    std::shared_ptr<engine::skeleton::Skin> GetDefaultSkin(const engine::skeleton::SkeletonData& skeleton) const override;
    // `slot` counts from 0.
    void SelectSkin(int slot, const std::string& skinName);
    // Forgets every slot's choice.
    void Clear();
    std::string SlotKey(int slot) const;
    static void Reflect(engine::TypeBuilder<CombinedSkinStorage>& t);

private:
    std::string DefaultFor(int slot) const;
};

}  // namespace game::story
