/*
 * Scrolls a row of tiles against the camera and carries tiles from one end to the other to keep
 * the view covered. Rebuild gathers the tiles and the camera's transform; Step then takes the
 * movement since previousCameraPosition, shifts the row and lets Wrap reorder it. The tiles vector
 * and the children's sibling order change together and have to run left to right, since the wrap
 * passes test only the two ends.
 */
#include "game/motion/ParallaxLoop.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(game::motion::ParallaxLoop, "ParallaxLoop")

namespace game::motion {

void ParallaxLoop::Reflect(engine::TypeBuilder<ParallaxLoop>& t) {
    t.Field("m_targetCamera", &ParallaxLoop::m_targetCamera)
        .Field("m_depth", &ParallaxLoop::m_depth)
        .Field("m_shift", &ParallaxLoop::m_shift)
        .Field("m_cycle", &ParallaxLoop::m_cycle)
        .Field("m_forceUpdate", &ParallaxLoop::m_forceUpdate);
}

namespace {
// A tile's shift step: against the camera's movement, divided by the row's depth.
void Shift(const SpriteTile& tile, engine::Vector3 cameraMovement, float depth) { tile.MoveInWorld(cameraMovement * (-1.0f / depth)); }
}  // namespace

void ParallaxLoop::Rebuild() {
    tiles.clear();
    engine::Transform* self = GetTransform();
    for (int i = 0; i < self->ChildCount(); ++i) {
        engine::Transform* child = self->GetChild(i);
        if (auto* renderer = child->GetGameObject()->GetComponent<engine::SpriteRenderer>()) tiles.push_back({renderer, child});
    }
    engine::Camera* camera = m_targetCamera.Get();
    cameraTransform = camera ? camera->GetTransform() : nullptr;
    // Starting from the camera's present position keeps movement from before the rebuild out of
    // the next shift.
    if (cameraTransform) previousCameraPosition = cameraTransform->Position();
}

// Measured from edge to edge, so gaps between tiles count; needs at least one tile. The negated
// test also stops a NaN width. With a width of 0 the wrap loops would never end.
float ParallaxLoop::RowWidth() const {
    float width = tiles.back().Bounds().Right() - tiles.front().Bounds().Left();
    if (!(width > 0.0f)) throw engine::ContentException("[ParallaxLoop] '" + GetGameObject()->Name() + "' has a row of width 0");
    return width;
}

void ParallaxLoop::Step() {
    if (!cameraTransform) Rebuild();
    if (!cameraTransform) return;
    // A tile destroyed in the scene leaves the row (the row then wraps without it).
    std::erase_if(tiles, [](const Tile& tile) { return !tile.Alive(); });
    engine::Vector3 p = cameraTransform->Position();
    if (m_shift && !tiles.empty()) {
        if (m_depth == 0.0f) throw engine::ContentException("[ParallaxLoop] '" + GetGameObject()->Name() + "' has m_depth 0");
        // A camera move of 4 along x at depth 2 shifts the tiles by -2. Wrap comes after this, so
        // it measures the shifted tiles.
        for (const Tile& tile : tiles) Shift(tile, p - previousCameraPosition, m_depth);
    }
    if (m_cycle) Wrap(p);
    previousCameraPosition = p;
}

void ParallaxLoop::Wrap(engine::Vector3 p) {
    if (tiles.empty()) Rebuild();
    if (tiles.empty()) throw engine::ContentException("[ParallaxLoop] '" + GetGameObject()->Name() + "' has no tiles");
    engine::Camera* camera = m_targetCamera.Get();
    float h = camera ? camera->ViewHalfWidth() : 0.0f;
    float dx = p.x - previousCameraPosition.x;
    int direction = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    if (direction == 0) {
        if (!m_forceUpdate) return;
        direction = previousDirection;
        if (direction == 0) return;
    } else {
        previousDirection = direction;
    }
    // The second pass has the last word: when tiles are spare on both sides, they end up on the
    // side the camera is moving towards.
    if (direction > 0) {
        WrapLeft(p.x, h);
        WrapRight(p.x, h);
    } else {
        WrapRight(p.x, h);
        WrapLeft(p.x, h);
    }
}

// The last tile is wholly right of the view: it goes round to the front.
void ParallaxLoop::WrapLeft(float x, float h) {
    // With three tiles of width 10 spanning -10 to 20 and the view's right edge at 5, the last
    // tile (10 to 20) moves by -30 to -20 to -10. The new last tile starts at 0, so the loop
    // stops.
    while (x + h < tiles.back().Bounds().Left()) {
        float width = RowWidth();
        Tile tile = tiles.back();
        tiles.pop_back();
        tile.MoveInWorld({-width, 0, 0});
        tile.transform->SetAsFirstSibling();
        tiles.insert(tiles.begin(), tile);
    }
}

// The first tile is wholly left of the view: it goes round to the back.
void ParallaxLoop::WrapRight(float x, float h) {
    while (x - h > tiles.front().Bounds().Right()) {
        float width = RowWidth();
        Tile tile = tiles.front();
        tiles.erase(tiles.begin());
        tile.MoveInWorld({width, 0, 0});
        tile.transform->SetAsLastSibling();
        tiles.push_back(tile);
    }
}

}  // namespace game::motion
