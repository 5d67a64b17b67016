/*
 * Compares the followed rect with its last remembered size and position, and copies its layout
 * onto this one when either differs. Step does both the check and the copy, once per frame. The
 * two memorize flags choose which changes count and also which properties are copied.
 */
#include "game/screens/ui/RectClone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(game::screens::RectClone, "RectClone")

namespace game::screens {

namespace {
// Closer than this (squared world units) counts as not moved.
constexpr float kMovedSquared = 1e-10f;
}

void RectClone::Reflect(engine::TypeBuilder<RectClone>& t) {
    t.Field("m_original", &RectClone::m_original)
        .Field("m_memorizeRect", &RectClone::m_memorizeRect)
        .Field("m_memorizePos", &RectClone::m_memorizePos);
}

void RectClone::Awake() { ownRect = GetComponent<engine::RectTransform>(); }

void RectClone::Step() {
    engine::RectTransform* original = m_original.Get();
    // Looked up again in case the object had no rect at Awake.
    if (!ownRect) ownRect = GetComponent<engine::RectTransform>();
    if (!original || !ownRect) return;
    const engine::Rect rect = original->GetRect();
    const engine::Vector3 position = original->GetTransform()->Position();
    const bool rectChanged = m_memorizeRect && !(rect == memorizedRect);
    // The threshold equals a move of 0.00001 units. The distance is measured from the last copied
    // position, not the last frame's, so a slow drift adds up until it counts.
    const bool posChanged = m_memorizePos && (position - memorizedPos).SqrMagnitude() >= kMovedSquared;
    if (!rectChanged && !posChanged) return;
    // Either change runs both enabled copies, so a pure move also refreshes the anchors when
    // m_memorizeRect is set.
    if (m_memorizePos) {
        memorizedPos = position;
        ownRect->SetPivot(original->Pivot());
        ownRect->SetOffsetMin(original->OffsetMin());
        ownRect->SetOffsetMax(original->OffsetMax());
    }
    if (m_memorizeRect) {
        memorizedRect = rect;
        ownRect->SetAnchorMin(original->AnchorMin());
        ownRect->SetAnchorMax(original->AnchorMax());
        ownRect->SetAnchoredPosition(original->AnchoredPosition());
    }
}

}  // namespace game::screens
