/*
 * Draws one textured, tinted quad over the element's rect. Populate prefers the texture set in
 * code and otherwise loads the one named by m_texture on first use, keeping it in loaded_ under
 * its key. A missing rect or a fully transparent color adds nothing to the draw list.
 */
#include "engine/ui/RawImage.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_COMPONENT(engine::RawImage, "RawImage")

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    ReflectGraphic(t);
    t.Field("m_uvRect", &RawImage::m_uvRect).Field("m_texture", &RawImage::m_texture);
}

void RawImage::Populate(const UIMeshContext& context, DrawList& list) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color color = DrawColor(context.Alpha());
    if (color.a <= 0.0f) return;
    const Rect r = rt->GetRect();
    const Rect uv = m_uvRect;
    std::shared_ptr<const gfx::Texture> texture = texture_;
    if (!texture && !m_texture.Empty()) {
        // Changing m_texture to a new key triggers another load. A failed key is tried again only
        // after a different key has failed.
        if (loadedKey_ != m_texture.key && failedKey_ != m_texture.key) {
            try {
                loaded_ = Sprite::Load(m_texture)->Texture();
                loadedKey_ = m_texture.key;
            } catch (const std::exception& e) {
                failedKey_ = m_texture.key;  // logged once, not every frame
                Log::Error("RawImage", "{}: {}", World::Describe(this), e.what());
            }
        }
        // After a failed load nothing is drawn, rather than the previous key's texture.
        if (loadedKey_ != m_texture.key) return;
        texture = loaded_;
    }
    DrawCommand& cmd = list.Begin(std::move(texture), GetMaterial());
    // Both arrays run top-left, top-right, bottom-right, bottom-left and must keep matching
    // orders.
    const Vector2 corners[4] = {context.ToPixels({r.x, r.y + r.height}), context.ToPixels({r.x + r.width, r.y + r.height}),
                                context.ToPixels({r.x + r.width, r.y}), context.ToPixels({r.x, r.y})};
    const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    cmd.AddQuad(corners, uvs, color);
}

}  // namespace engine
