#pragma once
// Building UI objects in code (overlays the engine or the SDK draw without a
// scene file): an object's rect, and a child placed between anchors of its parent.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

// The object's rect transform, added when it has none.
RectTransform* RectOf(GameObject* object);

// A new child of `parent` in its scene whose rect spans anchorMin..anchorMax
// of the parent's, with no offset.
GameObject* AnchoredChild(World& world, GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax);

}  // namespace engine
