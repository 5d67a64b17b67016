#pragma once
// Base of everything a canvas draws (Image, RawImage, Text; a UI skeleton
// derives from it too and appends its triangles in Populate). A graphic fills
// its RectTransform's rect; the canvas walks its tree in hierarchy order and
// asks each active, enabled graphic for its triangles. Its color's alpha is
// multiplied by the canvas groups above it.
//
// m_raycastTarget makes it catch pointers (the event system hits the front
// most raycast target under the pointer). A full-screen input blocker is an
// Image stretched over its parent with m_color alpha 0 and m_raycastTarget
// on: it draws nothing and swallows every pointer below it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/DrawList.h"

namespace engine::gfx {
class Material;
class Texture;
}  // namespace engine::gfx

namespace engine {

class RectTransform;

// What a graphic gets to fill in: the rect's corners already mapped to target
// pixels go through ToPixels.
class UIMeshContext {
public:
    UIMeshContext(const Matrix4x4& localToPixels, float alpha, float pixelsPerUnit)
        : localToPixels_(localToPixels), alpha_(alpha), pixelsPerUnit_(pixelsPerUnit) {}
    Vector2 ToPixels(Vector2 local) const;
    float Alpha() const { return alpha_; }
    // Target pixels per canvas unit (the canvas scale times the element's scale).
    float PixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Matrix4x4 localToPixels_;
    float alpha_;
    float pixelsPerUnit_;
};

class Graphic : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    // ----------------------------------------------------------------------------

    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }
    // Multiplies m_color when drawing (a Selectable's tint), kept apart so that
    // game code setting the color keeps working.
    Color TintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }

    // Null: drawn as is.
    const std::shared_ptr<gfx::Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<gfx::Material> material) { material_ = std::move(material); }

    RectTransform* GetRectTransform() const;

    // Appends this graphic's triangles to `list` (nothing when fully transparent).
    virtual void Populate(const UIMeshContext& context, DrawList& list) = 0;

    // The color drawn: m_color x tint, alpha x the canvas groups'.
    Color DrawColor(float groupAlpha) const;

    // The fields every graphic shares; derived types call it from their Reflect
    // (Graphic itself is abstract, so it is not registered).
    template <typename T>
    static void ReflectGraphic(TypeBuilder<T>& t) {
        t.Field("m_color", &Graphic::m_color).Field("m_raycastTarget", &Graphic::m_raycastTarget);
    }

protected:
    void Awake() override;

private:
    Color tint_ = Color::White();
    std::shared_ptr<gfx::Material> material_;
};

}  // namespace engine
