/*
 * Keeps a row of tiles around the view's left edge by moving end tiles a whole row width. OnEnable
 * collects and sorts the tiles, applies the start positions and measures the row; Step then
 * compares the two edges of the front tile with the view's left edge. The vector's order stands
 * for the order on screen, so a tile that moves also changes its place in the vector.
 */
#include "game/motion/Recycle.h"

#include <algorithm>
#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(game::motion::Recycle, "Recycle")

namespace game::motion {

void Recycle::Reflect(engine::TypeBuilder<Recycle>& t) {
    t.Field("m_positionsAtZero", &Recycle::m_positionsAtZero).Field("m_targetCamera", &Recycle::m_targetCamera);
}

void Recycle::OnEnable() {
    tiles.clear();
    std::function<void(engine::Transform*)> collect = [&](engine::Transform* t) {
        if (auto* renderer = t->GetGameObject()->GetComponent<engine::SpriteRenderer>()) tiles.push_back({renderer, t});
        for (int i = 0; i < t->ChildCount(); ++i) collect(t->GetChild(i));
    };
    collect(GetTransform());
    // The key is a whole number, so centres at 3.2 and 3.9 tie, and the stable sort leaves them in
    // hierarchy order. Sorting comes first because the start positions are handed out by rank;
    // tiles beyond that list stay where they are.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.GetX() < b.GetX(); });
    for (size_t i = 0; i < tiles.size() && i < m_positionsAtZero.size(); ++i) tiles[i].transform->SetLocalPosition(m_positionsAtZero[i]);
    totalWidth = RowWidth();
    engine::Camera* camera = m_targetCamera.Get();
    cameraTransform = camera ? camera->GetTransform() : nullptr;
}

// Adds up the tiles' own widths, so gaps and overlaps don't count.
float Recycle::RowWidth() const {
    float width = 0.0f;
    for (const Tile& tile : tiles) width += 2.0f * tile.Bounds().extents.x;
    return width;
}

void Recycle::Step() {
    engine::Camera* camera = m_targetCamera.Get();
    if (!camera || !cameraTransform) return;
    // A tile destroyed in the scene leaves the row, and its width with it.
    if (std::erase_if(tiles, [](const Tile& tile) { return !tile.Alive(); }) > 0) totalWidth = RowWidth();
    if (tiles.empty()) throw engine::ContentException("[Recycle] '" + GetGameObject()->Name() + "' has no tiles");
    if (!(totalWidth > 0.0f)) throw engine::ContentException("[Recycle] '" + GetGameObject()->Name() + "' has a row of width 0");
    float e = cameraTransform->Position().x - camera->ViewHalfWidth();
    while (e < tiles.front().Left()) {
        Tile tile = tiles.back();
        tiles.pop_back();
        tile.MoveLocally({-totalWidth, 0, 0});
        tiles.insert(tiles.begin(), tile);
    }
    // With three tiles of width 10 from 0 to 30, unscaled parents and e at 12, the front tile (0
    // to 10) moves to 30 to 40. The next one ends at 20, so the loop stops.
    while (e > tiles.front().Right()) {
        Tile tile = tiles.front();
        tiles.erase(tiles.begin());
        tile.MoveLocally({totalWidth, 0, 0});
        tiles.push_back(tile);
    }
}

}  // namespace game::motion
