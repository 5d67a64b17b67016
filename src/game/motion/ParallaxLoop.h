#pragma once
// A row of background tiles (the direct children, left to right) that shifts
// against the camera's movement (divided by m_depth) and wraps the tile that
// leaves the view to the other end of the row, so the row never ends. The
// camera is orthographic; wrapping is along x only. Runs after the other
// updates. A row without tiles, or of total width 0, is a content error.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/motion/SpriteBounds.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game::motion {

class ParallaxLoop : public engine::Component {
public:
    using Tile = SpriteTile;

    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::Camera> m_targetCamera;
    float m_depth = 1.0f;
    bool m_shift = true;
    bool m_cycle = true;
    bool m_forceUpdate = false;  // also wrap in frames without horizontal camera movement
    // ----------------------------------------------------------------------------

    engine::Camera* TargetCamera() const { return m_targetCamera.Get(); }
    const std::vector<Tile>& Tiles() const { return tiles; }
    // One frame's step (LateUpdate runs it).
    void Step();
    static void Reflect(engine::TypeBuilder<ParallaxLoop>& t);

protected:
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Step(); }

private:
    void Rebuild();
    void Wrap(engine::Vector3 p);
    void WrapLeft(float x, float h);
    void WrapRight(float x, float h);
    float RowWidth() const;

    std::vector<Tile> tiles;
    engine::Transform* cameraTransform = nullptr;
    engine::Vector3 previousCameraPosition;
    int previousDirection = 1;
};

}  // namespace game::motion
