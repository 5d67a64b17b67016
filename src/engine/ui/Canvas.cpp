/*
 * Sizes a root rect to the screen and draws the UI tree below it. UpdateLayout centers and scales
 * the rect so that canvas world space equals screen pixels, then lays out the children; it runs on
 * enable, on each Update and again in Draw. For drawing, Elements walks the tree and gathers
 * graphics with the alpha, input flags and clip inherited on the way down, and Draw turns these
 * into commands with the y axis flipped.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::Canvas, "Canvas")

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("m_sortingOrder", &Canvas::m_sortingOrder).Field("m_scaleFactor", &Canvas::m_scaleFactor);
}

void Canvas::Awake() {
    // UpdateLayout does nothing without a RectTransform, so one is added when missing.
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    World* world = GetGameObject()->GetWorld();
    world->System<RenderSystem>().Register(this);
    world->System<EventSystem>();  // the canvas's pointers need it running
    UpdateLayout();
}

void Canvas::OnDisable() { GetGameObject()->GetWorld()->System<RenderSystem>().Unregister(this); }

void Canvas::Update() { UpdateLayout(); }

// An enabled CanvasScaler overrides the field. A field value of zero or less counts as 1, which
// keeps it from making CanvasSize divide by zero.
float Canvas::ScaleFactor() const {
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ScaleFactorFor(PixelSize());
    return m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
}

Vector2 Canvas::PixelSize() const { return {float(Screen::Width()), float(Screen::Height())}; }

// Size in canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540.
Vector2 Canvas::CanvasSize() const { return PixelSize() / ScaleFactor(); }

// Viewport coordinates are fractions of the canvas: (0.5, 0.5) on a 960 x 540 canvas gives (480,
// 270).
Vector2 Canvas::ViewportToCanvasPoint(Vector2 viewport) const { return Vector2::Scale(viewport, CanvasSize()); }

Vector2 Canvas::CanvasToViewportPoint(Vector2 canvasPoint) const {
    const Vector2 size = CanvasSize();
    return {canvasPoint.x / size.x, canvasPoint.y / size.y};
}

// Finds the nearest enabled canvas, starting at the element's own object. Disabled ones are passed
// over, in line with Walk, which lets an outer canvas draw through them. A null element gives
// nullptr.
Canvas* Canvas::Of(const Component* element) {
    for (const GameObject* g = element ? element->GetGameObject() : nullptr; g; g = g->ParentObject())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

bool Canvas::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Vector2& local) {
    if (!rect) return false;
    // The rect is synced first so that the matrix reflects its current layout.
    const Matrix4x4 m = (rect->Sync(), rect->GetTransform()->LocalToWorldMatrix());
    // Determinant of the x/y part of the matrix. A rect scaled to zero on either axis has no
    // inverse, so the call fails and leaves local untouched.
    const float det = m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1];
    if (std::fabs(det) < 1e-12f) return false;
    // The point is given the rect's own world depth before it is taken into local space.
    const Vector3 p = m.Inverse().MultiplyPoint3x4({screenPoint.x, screenPoint.y, m.m[3][2]});
    local = {p.x, p.y};
    return true;
}

bool Canvas::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->GetRect().Contains(local);
}

// Overwrites the rect's anchors, pivot, size, rotation and scale on every call, so values set
// elsewhere do not last. Size times scale gives back the pixels: 960 x 2 = 1920.
void Canvas::UpdateLayout() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float scale = ScaleFactor();
    const Vector2 size = CanvasSize();
    Transform* transform = GetTransform();
    // Canvas world space is screen pixels: the rect is centered on the screen and scaled.
    rect->m_anchorMin = rect->m_anchorMax = {0.5f, 0.5f};
    rect->m_pivot = {0.5f, 0.5f};
    rect->m_sizeDelta = size;
    transform->SetLocalRotation(Quaternion());
    transform->SetLocalScale({scale, scale, 1.0f});
    if (rect->ParentRect()) {
        // The anchors are at the parent's center, so a zero offset centers the canvas there.
        rect->SetAnchoredPosition({});
    } else {
        const Vector2 center = PixelSize() * 0.5f;
        if (GetGameObject()->ParentObject()) {
            // Under a plain object: place it in world space.
            rect->Sync();
            transform->SetPosition({center.x, center.y, 0.0f});
            rect->Sync();
        } else {
            rect->SetAnchoredPosition(center);
        }
    }
    // Comes last so that children are laid out against the size and scale just set.
    for (GameObject* child : GetGameObject()->ChildObjects()) LayoutRebuilder::LayoutSubtree(child);
}

// The render system's list may hold other drawables, so the cast picks out the canvases.
void Canvas::ForceUpdateCanvases(World& world) {
    for (IDrawable* d : world.System<RenderSystem>().Sorted())
        if (auto* canvas = dynamic_cast<Canvas*>(d); canvas && canvas->IsActiveAndEnabled()) canvas->UpdateLayout();
}

namespace {
struct WalkState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

// No value means unclipped, so an empty overlap must come back as a zero-size rect: 0..100 against
// 150..200 gives x0 = 150 and a width of max(0, -50) = 0, which Draw skips.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// state is passed by value, so what one object changes reaches its descendants but not its
// siblings. An inactive object drops its whole subtree. An object's graphics are listed before
// those of its children.
void Walk(GameObject* object, WalkState state, const Canvas* root, std::vector<Canvas::Element>& out) {
    if (!object->ActiveSelf()) return;
    // The root is exempt, or the walk would stop at the canvas it started from.
    if (Canvas* nested = object->GetComponent<Canvas>(); nested && nested != root && nested->Enabled())
        return;  // draws itself, in its own order
    for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // The reset comes before the group's own values are applied: under an alpha of 0.5, a
        // group with 0.8 gives 0.4, or 0.8 when it ignores its parents.
        if (group->m_ignoreParentGroups) state.alpha = 1.0f, state.interactable = true, state.blocksRaycasts = true;
        state.alpha *= group->m_alpha;
        state.interactable = state.interactable && group->m_interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->m_blocksRaycasts;
    }
    // Narrowed before the graphics are collected, so a mask also clips graphics on its own object.
    if (RectMask2D* mask = object->GetComponent<RectMask2D>(); mask && mask->Enabled())
        if (RectTransform* rect = object->GetComponent<RectTransform>()) state.clip = Intersect(state.clip, rect->WorldRect());
    for (Graphic* g : object->GetComponents<Graphic>())
        if (g->Enabled()) out.push_back({g, state.alpha, state.interactable, state.blocksRaycasts, state.clip});
    for (GameObject* child : object->ChildObjects()) Walk(child, state, root, out);
}
}  // namespace

std::vector<Canvas::Element> Canvas::Elements() {
    std::vector<Element> out;
    if (!IsActiveAndEnabled()) return out;
    WalkState state;
    // Groups above the canvas itself still apply (a screen's group around a nested canvas).
    if (GameObject* parent = GetGameObject()->ParentObject()) {
        // Only group effects are taken over from above; the clip starts empty.
        const CanvasGroup::Effect e = CanvasGroup::EffectOn(parent->GetTransform());
        state.alpha = e.alpha;
        state.interactable = e.interactable;
        state.blocksRaycasts = e.blocksRaycasts;
    }
    Walk(GetGameObject(), state, this, out);
    return out;
}

void Canvas::Draw(DrawContext& context) {
    // Repeated here so that changes made after Update are in this frame's picture.
    UpdateLayout();
    const float height = float(context.Height());
    Matrix4x4 flip;  // canvas world (y up from the bottom) -> target pixels (y down)
    // Maps y to height - y: at height 1080, a world y of 1000 lands on pixel row 80.
    flip.m[1][1] = -1.0f;
    flip.m[3][1] = height;
    const float scale = ScaleFactor();
    for (const Element& e : Elements()) {
        if (e.alpha <= 0.0f) continue;
        if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
        RectTransform* rect = e.graphic->GetRectTransform();
        if (!rect) continue;
        rect->Sync();
        Transform* t = e.graphic->GetTransform();
        const Vector3 lossy = t->LossyScale();
        const float ppu = std::max(std::fabs(lossy.x), std::fabs(lossy.y)) > 0 ? std::fabs(lossy.y) : scale;
        UIMeshContext mesh(flip * t->LocalToWorldMatrix(), e.alpha, ppu);
        // Marks where this graphic's commands begin, so its clip does not touch those of earlier
        // graphics.
        const size_t before = context.List().Commands().size();
        e.graphic->Populate(mesh, context.List());
        if (e.clip) {
            // The flip swaps the vertical edges: at height 1080, a clip from y 100 to 150 becomes
            // rows 930 to 980.
            const PixelRect clip{e.clip->x, height - (e.clip->y + e.clip->height), e.clip->x + e.clip->width, height - e.clip->y};
            for (size_t i = before; i < context.List().Commands().size(); ++i) {
                auto& cmd = context.List().Commands()[i];
                // A clip the command already carries is narrowed, not replaced.
                cmd.clip = cmd.clip ? cmd.clip->Intersect(clip) : clip;
            }
        }
    }
}

}  // namespace engine
