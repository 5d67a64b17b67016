#pragma once
// Alpha and input for a whole subtree: every graphic below is drawn with its
// alpha multiplied by the product of the groups above it; an element under a
// group with m_interactable false is not interactable; one with
// m_blocksRaycasts false lets pointers through (not hit at all).
// m_ignoreParentGroups starts the product afresh at this group.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
    // ----------------------------------------------------------------------------

    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }

    // What the groups above `element` (its own object included) say.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const Component* element);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
