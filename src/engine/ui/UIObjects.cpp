/*
 * Creates interface objects in code, giving each a rect that is stretched between two anchors of
 * its parent.
 */
#include "engine/ui/UIObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectOf(GameObject* object) {
    auto* rect = object->GetComponent<RectTransform>();
    return rect ? rect : object->AddComponent<RectTransform>();
}

GameObject* AnchoredChild(World& world, GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* object = world.CreateGameObject(name, parent->GetScene());
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    RectTransform* rect = RectOf(object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // With no extra size the anchors alone decide the rect: 0.25 to 0.75 across a parent 400 wide
    // gives a width of 200.
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

}  // namespace engine
