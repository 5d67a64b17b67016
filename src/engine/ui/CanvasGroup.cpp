/*
 * Folds the canvas groups from an element up to its topmost parent into one alpha and two input
 * flags. The walk is repeated on every call and nothing is cached, so a changed field counts from
 * the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup")

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("m_alpha", &CanvasGroup::m_alpha)
        .Field("m_interactable", &CanvasGroup::m_interactable)
        .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Component* element) {
    Effect effect;
    for (const GameObject* g = element ? element->GetGameObject() : nullptr; g; g = g->ParentObject()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            effect.alpha *= group->m_alpha;
            effect.interactable = effect.interactable && group->m_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
            stop = stop || group->m_ignoreParentGroups;
        }
        // Tested after the object's whole component list, so other groups on this object still
        // count. With alpha 0.5 here and 0.5 on a parent the result is 0.25, or 0.5 if this group
        // ignores its parents.
        if (stop) break;
    }
    return effect;
}

}  // namespace engine
