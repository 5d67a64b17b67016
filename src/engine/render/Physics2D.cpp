/*
 * Keeps a flat list of collider references and answers a point query by testing every live,
 * enabled one, then sorting the hits so that the first is also the single-collider answer.
 */
#include "engine/render/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Physics2D::Register(Collider2D* collider) {
    Unregister(collider);
    colliders_.emplace_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    // Entries whose reference has gone null are swept out in the same pass, so each registration
    // change also tidies the list.
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r || r.Get() == collider; });
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) const {
    std::vector<Collider2D*> hits;
    for (const auto& r : colliders_)
        if (Collider2D* c = r.Get(); c && c->IsActiveAndEnabled() && c->OverlapPoint(worldPoint)) hits.push_back(c);
    auto order = [](const Collider2D* c) {
        const SpriteRenderer* s = c->GetComponent<SpriteRenderer>();
        return s ? s->m_sortingOrder : 0;
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const Collider2D* a, const Collider2D* b) {
        // Both comparisons are reversed to put the front first: sorting orders 5, 0, 5 with ids 1,
        // 2, 3 come out as ids 3, 1, 2.
        if (order(a) != order(b)) return order(a) > order(b);
        return a->InstanceId() > b->InstanceId();
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) const {
    auto hits = OverlapPointAll(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
