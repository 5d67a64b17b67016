/*
 * Turns the world's enabled sprite renderers into script targets by projecting each one's local
 * rectangle through the main camera. The renderers come from the current world's RenderSystem, are
 * put in descending sorting order and are appended with the path that HierarchyPath builds.
 * Without a main camera nothing is added.
 */
#include "engine/script/SpriteTargetSource.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Walks up the parents and puts each name in front: Knob, then Door/Knob, then Room/Door/Knob. A
// null object gives "".
std::string HierarchyPath(const GameObject* object) {
    std::string path;
    for (const GameObject* g = object; g; g = g->ParentObject()) path = path.empty() ? g->Name() : g->Name() + "/" + path;
    return path;
}

void SpriteTargetSource::CollectTargets(std::vector<ScriptTarget>& out) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    std::vector<SpriteRenderer*> renderers;
    for (IDrawable* d : World::Current()->System<RenderSystem>().Sorted())
        if (auto* r = dynamic_cast<SpriteRenderer*>(d); r && r->IsActiveAndEnabled()) renderers.push_back(r);
    // Front-most first: higher sorting orders draw later, on top.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->SortingOrder() > b->SortingOrder(); });
    const float height = static_cast<float>(Screen::Height());
    for (SpriteRenderer* r : renderers) {
        if (r->GetColor().a <= 0.0f) continue;
        auto sprite = r->GetSprite();
        const Vector2 size = r->LocalSize();
        const Vector2 pivot = sprite ? sprite->Pivot() : Vector2{0.5f, 0.5f};
        // The pivot is the local origin: a size of 2 x 4 with pivot (0.5, 0) spans x -1..1 and y
        // 0..4.
        const float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
        const float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
        // The box starts inside out, so the first corner sets all four sides. All corners are
        // needed because a rotated sprite can have its extremes at any of them.
        float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
        for (Vector3 corner : {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}}) {
            const Vector3 s = camera->WorldToScreenPoint(r->GetTransform()->TransformPoint(corner));
            const float top = height - s.y;  // the camera's screen points count from the bottom
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, top);
            maxY = std::max(maxY, top);
        }
        // Only a sprite with a collider receives pointer events.
        const auto* collider = r->GetGameObject()->GetComponent<Collider2D>();
        const bool hit = collider && collider->IsActiveAndEnabled();
        // A sprite without an enabled collider is still listed, as visible but taking no input.
        out.push_back({HierarchyPath(r->GetGameObject()), {minX, minY, maxX - minX, maxY - minY}, "", hit, hit});
    }
}

}  // namespace engine
