#pragma once
// One slot of a combined skin that a button picks (the continue screen's outfits).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::story {

class ApplySkin;

class SkinSelector : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<ApplySkin> m_applySkin;
    int32_t m_slotIndex = 0;  // counts from 0
    // ----------------------------------------------------------------------------

    // Stores the choice and re-applies the skin.
    void SelectSkin(const std::string& skinName);
    static void Reflect(engine::TypeBuilder<SkinSelector>& t);
};

}  // namespace game::story
