/*
 * Positions an object by the camera's location so that it seems to lie at a chosen depth. Place
 * computes from the camera's absolute position rather than from its movement, so errors don't
 * build up.
 */
#include "game/motion/Parallax.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(game::motion::Parallax, "Parallax")

namespace game::motion {

void Parallax::Reflect(engine::TypeBuilder<Parallax>& t) {
    t.Field("m_camera", &Parallax::m_camera)
        .Field("m_distance", &Parallax::m_distance)
        .Field("m_zeroPosition", &Parallax::m_zeroPosition)
        .Field("m_constY", &Parallax::m_constY);
}

// Place takes its z from here, so the object keeps the depth it had when enabled.
void Parallax::OnEnable() { lastFramePosition = GetTransform()->Position(); }

void Parallax::Place() {
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    if (m_distance == 0.0f)
        throw engine::ContentException("[Parallax] '" + GetGameObject()->Name() + "' has m_distance 0");
    engine::Vector3 c = camera->GetTransform()->Position();
    // Distance 1 gives 0, so the object stays at its zero position; distance 4 gives 0.75, so it
    // follows three quarters of the camera's travel and looks farther away.
    float k = 1.0f - 1.0f / m_distance;
    engine::Vector3 p{m_zeroPosition.x + c.x * k, m_constY ? m_zeroPosition.y : m_zeroPosition.y + c.y * k, lastFramePosition.z};
    GetTransform()->SetPosition(p);
    lastFramePosition = p;
}

}  // namespace game::motion
