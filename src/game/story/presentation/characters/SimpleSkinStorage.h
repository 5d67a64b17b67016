#pragma once
// One named skin of the skeleton (its default skin when it has none of that name).
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/story/presentation/characters/SkinStorage.h"

namespace game::story {

class SimpleSkinStorage : public engine::Component, public SkinStorage {
public:
    std::string m_skinName;  // --- scene field

    std::shared_ptr<engine::skeleton::Skin> GetSkin(const engine::skeleton::SkeletonData& skeleton) const override;
    std::shared_ptr<engine::skeleton::Skin> GetDefaultSkin(const engine::skeleton::SkeletonData& skeleton) const override;
    static void Reflect(engine::TypeBuilder<SimpleSkinStorage>& t);
};

}  // namespace game::story
