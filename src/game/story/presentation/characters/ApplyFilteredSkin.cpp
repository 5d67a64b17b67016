#include "game/story/presentation/characters/ApplyFilteredSkin.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/Skin.h"

ENGINE_REGISTER_COMPONENT(game::story::ApplyFilteredSkin, "ApplyFilteredSkin")

namespace game::story {

void ApplyFilteredSkin::Reflect(engine::TypeBuilder<ApplyFilteredSkin>& t) {
    t.Base<ApplySkin>().Field("m_disabledAttachments", &ApplyFilteredSkin::m_disabledAttachments);
}

void ApplyFilteredSkin::Apply() {
    auto stored = StoredSkin();
    if (!stored) return;
    // A copy: the stored skin may be the skeleton data's own, shared by every character.
    auto skin = std::make_shared<engine::skeleton::Skin>(stored->Name());
    skin->AddSkin(*stored);
    for (const std::string& name : m_disabledAttachments) skin->RemoveAttachmentsNamed(name);
    Put(std::move(skin));
}

}  // namespace game::story
