#pragma once
// The root of a tree of UI elements, drawn as a screen-space overlay above the
// world, canvases in m_sortingOrder order (then creation order), elements in
// hierarchy order (parents before children, siblings by sibling index).
//
// The canvas's RectTransform covers the screen: its size is the screen's in
// canvas units (pixels / ScaleFactor()), its Transform sits at the screen's
// center with scale ScaleFactor(), so that canvas world space is screen pixels
// with (0, 0) at the bottom-left, y up. A CanvasScaler on the same object sets
// the scale factor; without one it is m_scaleFactor.
//
// Conversions the game uses live here: screen point <-> world point and a
// rect's local point; viewport <-> canvas units.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/IDrawable.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
class DrawList;
class World;
class Graphic;

class Canvas : public Component, public IDrawable {
public:
    static constexpr int ExecutionOrder = -1000;  // lays out before the game's updates read rects

    // --- scene fields ---------------------------------------------------------
    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    // ----------------------------------------------------------------------------

    int SortingOrder() const override { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    float ScaleFactor() const;
    void SetScaleFactor(float s) { m_scaleFactor = s; }

    // The screen (target) size in pixels and in canvas units.
    Vector2 PixelSize() const;
    Vector2 CanvasSize() const;
    // Viewport (0..1, bottom-left) <-> canvas units from the canvas's bottom-left.
    Vector2 ViewportToCanvasPoint(Vector2 viewport) const;
    Vector2 CanvasToViewportPoint(Vector2 canvasPoint) const;

    // The canvas an element belongs to (the nearest in its parents), or null.
    static Canvas* Of(const Component* element);

    // Screen points: pixels, (0, 0) at the bottom-left (Camera's screen space).
    // World space of a screen-space canvas is that same space.
    static Vector3 ScreenPointToWorldPoint(Vector2 screenPoint) { return {screenPoint.x, screenPoint.y, 0.0f}; }
    // The screen point in `rect`'s local space (pivot at 0); false when the
    // rect's transform cannot be inverted.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Vector2& local);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint);

    // Lays the canvas out now: its own rect to the screen, then layout groups
    // and rect positions of every element.
    void UpdateLayout();
    // Lays out every enabled canvas of the world now (before reading positions
    // of elements whose layout changed this frame).
    static void ForceUpdateCanvases(World& world);

    // A graphic as the canvas draws it: in draw order, with what the canvas
    // groups and masks above it say. clip is in canvas world space (screen
    // pixels, bottom-left origin).
    struct Element {
        Graphic* graphic = nullptr;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        std::optional<Rect> clip;
    };
    // Active, enabled graphics of this canvas (not of nested canvases), back to front.
    std::vector<Element> Elements();

    // IDrawable
    DrawLayer Layer() const override { return DrawLayer::Overlay; }
    bool IsVisible() const override { return IsActiveAndEnabled(); }
    void Draw(DrawContext& context) override;

    static void Reflect(TypeBuilder<Canvas>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace engine
