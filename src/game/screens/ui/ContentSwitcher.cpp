/*
 * Turns two scene objects on and off in opposition, with SetDefault, SetAlternative and Start all
 * going through Show.
 */
#include "game/screens/ui/ContentSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::screens::ContentSwitcher, "ContentSwitcher")

namespace game::screens {

void ContentSwitcher::Reflect(engine::TypeBuilder<ContentSwitcher>& t) {
    t.Field("m_defaultContent", &ContentSwitcher::m_defaultContent)
        .Field("m_alternativeContent", &ContentSwitcher::m_alternativeContent)
        .Method("SetDefault", &ContentSwitcher::SetDefault)
        .Method("SetAlternative", &ContentSwitcher::SetAlternative);
}

void ContentSwitcher::Show(bool defaultContent) {
    // Each reference is checked on its own, so with just one of them set the switcher still turns
    // that one on and off.
    if (engine::GameObject* d = m_defaultContent.Get()) d->SetActive(defaultContent);
    if (engine::GameObject* a = m_alternativeContent.Get()) a->SetActive(!defaultContent);
}

}  // namespace game::screens
