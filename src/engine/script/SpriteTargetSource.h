#pragma once
// Visible world sprites as script targets: their screen rectangle under the
// main camera. A sprite is interactable when its object has an enabled 2D
// collider (the event system's world hits).
#include "engine/script/ScriptTarget.h"

namespace engine {

class GameObject;

class SpriteTargetSource : public IScriptTargetSource {
public:
    void CollectTargets(std::vector<ScriptTarget>& out) override;
};

// "Root/Child/Object": the names from the root.
std::string HierarchyPath(const GameObject* object);

}  // namespace engine
