#pragma once
// A row of tiles (every sprite renderer below this object) that stays where
// it is in the world and wraps round the camera: a tile that the view's left
// edge leaves behind moves one row width right, and the reverse. Runs after
// the other updates. A row without tiles or of width 0 is a content error.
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

class Recycle : public engine::Component {
public:
    using Tile = SpriteTile;

    // --- scene fields ---------------------------------------------------------
    std::vector<engine::Vector3> m_positionsAtZero;  // local start positions, left to right
    engine::Ref<engine::Camera> m_targetCamera;
    // ----------------------------------------------------------------------------

    engine::Camera* Camera() const { return m_targetCamera.Get(); }
    const std::vector<Tile>& Tiles() const { return tiles; }
    float TotalWidth() const { return totalWidth; }
    void Step();
    static void Reflect(engine::TypeBuilder<Recycle>& t);

protected:
    void OnEnable() override;
    void LateUpdate() override { Step(); }

private:
    float RowWidth() const;

    std::vector<Tile> tiles;
    float totalWidth = 0.0f;
    engine::Transform* cameraTransform = nullptr;
};

}  // namespace game::motion
