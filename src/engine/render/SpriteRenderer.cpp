/*
 * Draws one quad per renderer, tinted by m_color. While enabled, the component is registered with
 * its world's RenderSystem; disabling it takes it out again. Draw and LocalSize both go through
 * GetSprite, which keeps the loaded sprite and the last failed key between calls, so neither
 * reloads an unchanged key.
 */
#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer")

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("m_sprite", &SpriteRenderer::m_sprite);
    t.Field("m_color", &SpriteRenderer::m_color);
    t.Field("m_sortingOrder", &SpriteRenderer::m_sortingOrder);
    t.Field("m_flipX", &SpriteRenderer::m_flipX);
    t.Field("m_flipY", &SpriteRenderer::m_flipY);
}

void SpriteRenderer::OnEnable() { GetGameObject()->GetWorld()->System<RenderSystem>().Register(this); }

void SpriteRenderer::OnDisable() { GetGameObject()->GetWorld()->System<RenderSystem>().Unregister(this); }

void SpriteRenderer::Draw(DrawContext& context) {
    std::shared_ptr<const Sprite> sprite = GetSprite();
    if (!sprite && !m_sprite.Empty()) return;  // a key that failed to load (logged) draws nothing
    std::shared_ptr<const gfx::Texture> texture = sprite ? std::shared_ptr<const gfx::Texture>(sprite->Texture()) : nullptr;

    // Quad corners in local units around the pivot; a flip mirrors them about it.
    const Vector2 size = sprite ? sprite->Size() : Vector2{1.0f, 1.0f};
    const Vector2 pivot = sprite ? sprite->Pivot() : Vector2{0.5f, 0.5f};
    // With size.x 4 and pivot.x 0.25 the quad runs from x0 = -1 to x1 = 3; m_flipX turns that into
    // 1 and -3.
    float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
    // The signs change but x0 keeps its pairing with u0, so the picture is mirrored along with the
    // outline.
    if (m_flipX) { x0 = -x0; x1 = -x1; }
    if (m_flipY) { y0 = -y0; y1 = -y1; }

    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (sprite) {
        const gfx::RectInt rect = sprite->Rect();
        const float tw = float(sprite->Texture()->Width()), th = float(sprite->Texture()->Height());
        // Pixel rect to texture fractions: x 32 and width 16 in a 64 pixel wide texture give u0 =
        // 0.5 and u1 = 0.75.
        u0 = float(rect.x) / tw;
        u1 = float(rect.x + rect.width) / tw;
        v0 = float(rect.y) / th;
        v1 = float(rect.y + rect.height) / th;
    }

    const Matrix4x4 m = context.WorldToPixels() * GetTransform()->LocalToWorldMatrix();
    auto px = [&](float x, float y) {
        const Vector3 p = m.MultiplyPoint3x4({x, y, 0});
        return Vector2{p.x, p.y};
    };
    DrawCommand& cmd = context.List().Begin(std::move(texture), material_);
    const Vector2 corners[4] = {px(x0, y1), px(x1, y1), px(x1, y0), px(x0, y0)};
    // Must list the corners in the same order as the array above, y1 with v1, or the picture is
    // twisted on the quad.
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    cmd.AddQuad(corners, uvs, m_color);
}

std::shared_ptr<const Sprite> SpriteRenderer::GetSprite() {
    if (explicitSprite_) return explicitSprite_;
    if (m_sprite.Empty()) {
        loadedSprite_.reset();
        loadedKey_.clear();
        return nullptr;
    }
    if (loadedSprite_ && loadedKey_ == m_sprite.key) return loadedSprite_;
    // Dropped before the load, so a new key that fails yields null and not the previous picture.
    loadedSprite_.reset();
    loadedKey_.clear();
    // A failed key is not tried again until another key has loaded or failed in its place.
    if (failedKey_ == m_sprite.key) return nullptr;
    try {
        loadedSprite_ = Sprite::Load(m_sprite);
        loadedKey_ = m_sprite.key;
        failedKey_.clear();
    } catch (const std::exception& e) {
        // Logged once per key so that a missing picture does not flood the log every frame.
        failedKey_ = m_sprite.key;
        Log::Error("SpriteRenderer", "{}: {}", World::Describe(this), e.what());
    }
    return loadedSprite_;
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) { explicitSprite_ = std::move(sprite); }

Vector2 SpriteRenderer::LocalSize() {
    auto sprite = GetSprite();
    return sprite ? sprite->Size() : Vector2{1.0f, 1.0f};
}

}  // namespace engine
