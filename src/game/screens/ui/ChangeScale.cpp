/*
 * Tweens the object's scale to m_scale over m_time on each Change, killing the tween of an earlier
 * call first so that two never drive the same scale at once.
 */
#include "game/screens/ui/ChangeScale.h"

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(game::screens::ChangeScale, "ChangeScale")

namespace game::screens {

void ChangeScale::Reflect(engine::TypeBuilder<ChangeScale>& t) {
    t.Field("m_scale", &ChangeScale::m_scale).Field("m_time", &ChangeScale::m_time).Method("Change", &ChangeScale::Change);
}

void ChangeScale::Change() {
    tween.Kill();
    tween = engine::Tween::Scale(GetTransform(), m_scale, m_time);
}

}  // namespace game::screens
