#include "engine/render/SpriteRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/EnabledComponents.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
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

namespace {
// The current world's enabled renderers, in the order they were enabled.
EnabledComponents<SpriteRenderer>* EnabledRenderers() {
    World* world = World::Current();
    return world ? &world->System<EnabledComponents<SpriteRenderer>>() : nullptr;
}
}  // namespace

void SpriteRenderer::OnEnable() {
    if (auto* renderers = EnabledRenderers()) renderers->Add(this);
}

void SpriteRenderer::OnDisable() {
    if (auto* renderers = EnabledRenderers()) renderers->Remove(this);
}

std::vector<SpriteRenderer*> SpriteRenderer::ActiveRenderers() {
    auto* renderers = EnabledRenderers();
    return renderers ? renderers->Active() : std::vector<SpriteRenderer*>{};
}

std::shared_ptr<const Sprite> SpriteRenderer::GetSprite() {
    if (explicitSprite_) return explicitSprite_;
    if (m_sprite.Empty()) {
        loadedSprite_.reset();
        loadedKey_.clear();
        return nullptr;
    }
    if (loadedSprite_ && loadedKey_ == m_sprite.key) return loadedSprite_;
    loadedSprite_.reset();
    loadedKey_.clear();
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
