#pragma once
// Keeps this rect on another one (a highlight over a button that lives in a
// layout elsewhere): after the other updates, when the followed rect has moved
// or changed size, copies its placement. Copying only on change leaves this
// rect alone while nothing happens.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

namespace game::screens {

class RectClone : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::RectTransform> m_original;
    bool m_memorizeRect = true;  // follow size changes: copy anchors and anchored position
    bool m_memorizePos = true;   // follow moves: copy pivot and offsets
    // ----------------------------------------------------------------------------

    // One frame's check (LateUpdate runs it).
    void Step();
    static void Reflect(engine::TypeBuilder<RectClone>& t);

protected:
    void Awake() override;
    void LateUpdate() override { Step(); }

private:
    engine::RectTransform* ownRect = nullptr;
    engine::Rect memorizedRect;
    engine::Vector3 memorizedPos;
};

}  // namespace game::screens
