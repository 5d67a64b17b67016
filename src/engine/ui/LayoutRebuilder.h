#pragma once
// Lays out a subtree at once, instead of waiting for the canvas's next
// layout: children first (so a group sized by a ContentSizeFitter below sees
// its children's sizes), then the groups from the leaves up, then again top
// down so that a group's new size reaches its children.
namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The top-down pass alone (what the canvas runs every frame).
    static void LayoutSubtree(GameObject* object);
};

}  // namespace engine
