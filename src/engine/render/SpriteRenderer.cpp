#include "engine/render/SpriteRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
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
// Weak references: a renderer torn down without OnDisable reads as gone.
std::vector<Ref<SpriteRenderer>>& EnabledRenderers() {
    static std::vector<Ref<SpriteRenderer>> renderers;
    return renderers;
}

const bool registered = StaticState::OnReset([] { EnabledRenderers().clear(); });
}  // namespace

void SpriteRenderer::OnEnable() {
    auto& list = EnabledRenderers();
    std::erase_if(list, [this](const Ref<SpriteRenderer>& r) { return !r || r.Get() == this; });
    list.emplace_back(this);
}

void SpriteRenderer::OnDisable() {
    std::erase_if(EnabledRenderers(), [this](const Ref<SpriteRenderer>& r) { return !r || r.Get() == this; });
}

std::vector<SpriteRenderer*> SpriteRenderer::ActiveRenderers() {
    std::vector<SpriteRenderer*> out;
    out.reserve(EnabledRenderers().size());
    for (const auto& r : EnabledRenderers())
        if (SpriteRenderer* s = r.Get(); s && s->IsActiveAndEnabled()) out.push_back(s);
    return out;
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
