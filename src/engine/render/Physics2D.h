#pragma once
// The world's enabled 2D colliders (a World system: world.System<Physics2D>()).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class World;
class Collider2D;

class Physics2D {
public:
    explicit Physics2D(World&) {}

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);

    // Colliders containing the world point, front first: higher sorting order
    // of the object's SpriteRenderer first, then the later created.
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint) const;
    Collider2D* OverlapPoint(Vector2 worldPoint) const;

private:
    std::vector<Ref<Collider2D>> colliders_;
};

}  // namespace engine
