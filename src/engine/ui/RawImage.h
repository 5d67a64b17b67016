#pragma once
// A UI element that shows a texture (any texture, render textures included)
// through an optional material, tinted by a color.
//
// For now it holds what it shows; laying it out with a rect transform and
// drawing it come with the UI layer.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::gfx {
class Material;
class Texture;
}  // namespace engine::gfx

namespace engine {

class RawImage : public Component {
public:
    static void Reflect(TypeBuilder<RawImage>& t);

    // --- scene data ---
    Color m_color = Color::White();

    const std::shared_ptr<const gfx::Texture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const gfx::Texture> texture) { texture_ = std::move(texture); }
    // Null: the default UI material.
    const std::shared_ptr<gfx::Material>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<gfx::Material> material) { material_ = std::move(material); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    std::shared_ptr<const gfx::Texture> texture_;
    std::shared_ptr<gfx::Material> material_;
};

}  // namespace engine
