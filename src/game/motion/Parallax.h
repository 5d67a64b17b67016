#pragma once
// One background layer placed from the camera's position: at m_distance 1 it
// stays put in the world, at 2 it follows the camera at half speed, and far
// layers nearly stick to the view. Runs after the other updates.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Camera;
}

namespace game::motion {

class Parallax : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::Camera> m_camera;
    float m_distance = 1.0f;        // 0 is a content error
    engine::Vector3 m_zeroPosition;  // where the layer is while the camera is at the origin
    bool m_constY = false;
    // ----------------------------------------------------------------------------

    engine::Camera* Camera() const { return m_camera.Get(); }
    // Places the layer for the camera's position now.
    void Place();
    static void Reflect(engine::TypeBuilder<Parallax>& t);

protected:
    void OnEnable() override;
    void LateUpdate() override { Place(); }

private:
    engine::Vector3 lastFramePosition;
};

}  // namespace game::motion
