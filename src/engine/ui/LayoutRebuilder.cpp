/*
 * Lays out a tree of UI objects in two recursive walks. The first runs the size fitters from the
 * leaves up, and the second goes from the top down and runs fitter and group at each object.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void FitUpwards(GameObject* object) {
    // An inactive object ends the walk here, so its whole subtree is skipped.
    if (!object->ActiveSelf()) return;
    for (GameObject* child : object->ChildObjects()) FitUpwards(child);
    if (ContentSizeFitter* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->SetLayout();
}

void LayoutDownwards(GameObject* object) {
    if (!object->ActiveSelf()) return;
    if (RectTransform* rect = object->GetComponent<RectTransform>()) {
        rect->Sync();
        // The fitter runs before the group, so the group places its children in the rect's fitted
        // size.
        if (ContentSizeFitter* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
            fitter->SetLayout();
        if (LayoutGroup* group = object->GetComponent<LayoutGroup>(); group && group->Enabled()) group->SetLayout();
    }
    for (GameObject* child : object->ChildObjects()) LayoutDownwards(child);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    GameObject* object = root->GetGameObject();
    FitUpwards(object);
    LayoutDownwards(object);
}

void LayoutRebuilder::LayoutSubtree(GameObject* object) { LayoutDownwards(object); }

}  // namespace engine
