#pragma once
// Grows or shrinks its object to a set scale when told (a highlighted card, say).
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/TweenHandle.h"

namespace game::screens {

class ChangeScale : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Vector3 m_scale{1, 1, 1};
    float m_time = 0.2f;
    // ----------------------------------------------------------------------------
    void Change();
    static void Reflect(engine::TypeBuilder<ChangeScale>& t);

private:
    engine::TweenHandle tween;
};

}  // namespace game::screens
