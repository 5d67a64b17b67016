#pragma once
// A UI element that shows a texture (any texture, render textures included)
// through an optional material, tinted by a color, over its rect. m_uvRect
// picks the part of the texture shown (x, y, width, height in 0..1 from the
// bottom-left); a texture that changes (a render texture being painted)
// shows its current pixels every drawn frame.
#include <memory>
#include <string>

#include "engine/asset/AssetKey.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RawImage : public Graphic {
public:
    // --- scene fields ---------------------------------------------------------
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    AssetKey m_texture;  // a PNG of the content folder, used while no texture is set in code
    // ----------------------------------------------------------------------------

    const std::shared_ptr<const gfx::Texture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const gfx::Texture> texture) { texture_ = std::move(texture); }
    // Null: the texture as it is.
    const std::shared_ptr<gfx::Material>& Material() const { return GetMaterial(); }
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(Rect r) { m_uvRect = r; }

    void Populate(const UIMeshContext& context, DrawList& list) override;

    static void Reflect(TypeBuilder<RawImage>& t);

private:
    std::shared_ptr<const gfx::Texture> texture_;
    std::shared_ptr<const gfx::Texture> loaded_;
    std::string loadedKey_;
    std::string failedKey_;
};

}  // namespace engine
