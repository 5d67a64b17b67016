#pragma once
// Draws a sprite as a textured quad placed by its object's transform: size =
// the sprite's size in world units (texture pixels / pixels per unit) around
// its pivot, times the transform's scale. Without a sprite it draws a plain
// 1 x 1 unit square, which is handy for shapes and tests. Draw order: lower
// m_sortingOrder first; equal orders in creation order (the world's
// RenderSystem sorts). A material, when set, runs over the sprite's texture
// and its output is drawn (see DrawList.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/IDrawable.h"

namespace engine::gfx {
class Material;
}

namespace engine {

class Sprite;

class SpriteRenderer : public Component, public IDrawable {
public:
    // --- scene fields ---------------------------------------------------------
    AssetKey m_sprite;             // content key of the sprite's PNG; empty: a plain square
    Color m_color = Color::White(); // multiplies the sprite's pixels, alpha included
    int m_sortingOrder = 0;
    bool m_flipX = false;          // mirrors the quad around the pivot
    bool m_flipY = false;
    // ----------------------------------------------------------------------------

    // The sprite drawn: the one set in code, else the one m_sprite names (loaded
    // on first use and again when m_sprite changes); nullptr for a plain square
    // or when the key cannot be loaded (logged once per key).
    std::shared_ptr<const Sprite> GetSprite();
    // Sets the sprite directly; m_sprite is then ignored until SetSprite(nullptr).
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Size of the quad in local units before the transform (1 x 1 without a sprite).
    Vector2 LocalSize();

    // Null: the sprite as it is.
    const std::shared_ptr<gfx::Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<gfx::Material> material) { material_ = std::move(material); }

    // IDrawable
    DrawLayer Layer() const override { return DrawLayer::World; }
    int SortingOrder() const override { return m_sortingOrder; }
    bool IsVisible() const override { return IsActiveAndEnabled() && m_color.a > 0.0f; }
    void Draw(DrawContext& context) override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Sprite> explicitSprite_;
    std::shared_ptr<const Sprite> loadedSprite_;
    std::string loadedKey_;
    std::string failedKey_;
    std::shared_ptr<gfx::Material> material_;
};

}  // namespace engine
