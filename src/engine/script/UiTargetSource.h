#pragma once
// The UI as script targets: every drawn graphic of every canvas, front-most
// first, with its screen rectangle and text. A graphic is interactable when a
// tap on its centre would reach it: it catches pointers (raycast target, not
// under a canvas group that lets pointers through or switches input off), it
// has an enabled pointer handler (a Selectable must itself be interactable),
// and nothing in front of it takes the tap instead.
#include "engine/script/ScriptTarget.h"

namespace engine {

class World;

class UiTargetSource : public IScriptTargetSource {
public:
    explicit UiTargetSource(World& world) : world_(world) {}
    void CollectTargets(std::vector<ScriptTarget>& out) override;

private:
    World& world_;
};

}  // namespace engine
