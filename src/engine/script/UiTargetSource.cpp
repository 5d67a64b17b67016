/*
 * Walks the canvases from front to back and turns their graphics into script targets. Each graphic
 * is tested for visibility, measured by its world corners and cut to its clip area; a handler test
 * and a raycast then decide whether a tap on its centre works. Coordinates stay bottom-up
 * throughout, and only the target's rectangle is flipped to count from the top.
 */
#include "engine/script/UiTargetSource.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/script/SpriteTargetSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// An enabled component of the object that takes pointer events; with
// `evenDisabled`, a Selectable counts even when it is not interactable.
bool HandlesPointers(const GameObject* object, bool evenDisabled) {
    for (Component* c : object->GetComponents<Component>()) {
        if (!c->IsActiveAndEnabled()) continue;
        // A Selectable is judged by its state alone, before the handler interfaces are looked at,
        // so a disabled one does not count through an interface it implements. Another component
        // on the same object still can.
        if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (evenDisabled || s->IsInteractable()) return true;
            continue;
        }
        if (dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IPointerDownHandler*>(c) || dynamic_cast<IPointerUpHandler*>(c) ||
            dynamic_cast<IBeginDragHandler*>(c) || dynamic_cast<IDragHandler*>(c))
            return true;
    }
    return false;
}
}  // namespace

void UiTargetSource::CollectTargets(std::vector<ScriptTarget>& out) {
    const float height = float(Screen::Height());
    auto& events = world_.System<EventSystem>();
    std::vector<IDrawable*> drawables = world_.System<RenderSystem>().Sorted();
    // What draws last lies on top, so both the canvases and their elements are walked backwards.
    for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) {
        auto* canvas = dynamic_cast<Canvas*>(*it);
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // The layout is brought up to date before the elements and their corners are read.
        canvas->UpdateLayout();
        auto elements = canvas->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            Graphic* graphic = e->graphic;
            // An invisible graphic still matters when it catches pointers (a toggle's
            // transparent hit area); it is visible through what it holds, if anything.
            const bool drawn = graphic->DrawColor(e->alpha).a > 0.0f;
            if (!drawn && !(graphic->m_raycastTarget && e->blocksRaycasts)) continue;
            RectTransform* rect = graphic->GetRectTransform();
            if (!rect) continue;
            // Canvas world space is screen pixels from the bottom-left.
            float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
            for (const Vector3& c : rect->GetWorldCorners()) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            // Cuts the box to the part that shows. With x 50..250 and a clip from 200 of width
            // 100, 200..250 remains, so the tap test below uses x 225 and not 150, which is
            // masked.
            if (e->clip) {
                minX = std::max(minX, e->clip->x);
                minY = std::max(minY, e->clip->y);
                maxX = std::min(maxX, e->clip->x + e->clip->width);
                maxY = std::min(maxY, e->clip->y + e->clip->height);
                if (maxX <= minX || maxY <= minY) continue;  // masked away
            }
            ScriptTarget target;
            target.path = HierarchyPath(graphic->GetGameObject());
            // On a screen 1080 high, y 100..300 from the bottom becomes a top of 780 and a height
            // of 200.
            target.rect = {minX, height - maxY, maxX - minX, maxY - minY};
            target.drawn = drawn;
            if (auto* text = dynamic_cast<Text*>(graphic)) target.text = text->GetText();
            // Counts disabled Selectables, while the test for interactable below does not: a
            // disabled button ends up with handler true and interactable false.
            target.handler = HandlesPointers(graphic->GetGameObject(), true);
            if (e->interactable && e->blocksRaycasts && graphic->m_raycastTarget && HandlesPointers(graphic->GetGameObject(), false)) {
                const Vector2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
                // The raycast takes the centre before the flip. A hit on a descendant counts as
                // well, such as a label lying over its button; an unrelated object in front leaves
                // the target not interactable.
                const GameObject* hit = events.Raycast(centre).gameObject.Get();
                target.interactable = hit && (hit == graphic->GetGameObject() ||
                                              hit->GetTransform()->IsChildOf(graphic->GetGameObject()->GetTransform()));
            }
            out.push_back(std::move(target));
        }
    }
}

}  // namespace engine
