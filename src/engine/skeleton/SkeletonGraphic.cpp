/*
 * Shows an animated skeleton as a UI graphic. Initialize loads the data, builds the skeleton and
 * its state, and poses them; Awake does this once, and later calls rebuild when the key has
 * changed or when forced. While enabled, the component is registered with the SkeletonSystem, and
 * Advance moves the animation and refreshes the world transforms. Populate draws from those
 * transforms without changing them, applying the texture and material overrides by authored
 * texture name.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonGeometry.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine::skeleton {

ENGINE_REGISTER_COMPONENT(SkeletonGraphic, "SkeletonGraphic")

void SkeletonGraphic::Reflect(TypeBuilder<SkeletonGraphic>& t) {
    Graphic::ReflectGraphic(t);
    t.Field("m_skeletonData", &SkeletonGraphic::m_skeletonData);
    t.Field("m_initialSkinName", &SkeletonGraphic::m_initialSkinName);
    t.Field("m_startingAnimation", &SkeletonGraphic::m_startingAnimation);
    t.Field("m_startingLoop", &SkeletonGraphic::m_startingLoop);
    t.Field("m_timeScale", &SkeletonGraphic::m_timeScale);
    t.Field("m_scale", &SkeletonGraphic::m_scale);
    t.Field("m_initialFlipX", &SkeletonGraphic::m_initialFlipX);
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    Initialize(false);
}

void SkeletonGraphic::OnEnable() { GetGameObject()->GetWorld()->System<SkeletonSystem>().Register(this); }

void SkeletonGraphic::OnDisable() { GetGameObject()->GetWorld()->System<SkeletonSystem>().Unregister(this); }

// The override maps are not touched, so replacements set earlier still apply after a reload.
void SkeletonGraphic::Clear() {
    state_.reset();
    skeleton_.reset();
    data_.reset();
    loadedKey_.clear();
}

// Null means either that no data is assigned, which is not logged, or that loading failed, which
// is logged unless `quiet` is set.
std::shared_ptr<const SkeletonData> SkeletonGraphic::LoadSkeletonData(bool quiet) {
    if (m_skeletonData.Empty()) return nullptr;
    try {
        return GetGameObject()->GetWorld()->System<SkeletonSystem>().LoadData(m_skeletonData.key);
    } catch (const std::exception& e) {
        if (!quiet) Log::Error("SkeletonGraphic", "{}: {}", World::Describe(this), e.what());
        return nullptr;
    }
}

bool SkeletonGraphic::Initialize(bool overwrite, bool quiet) {
    // Without `overwrite`, a call for the key already loaded keeps the running animation and
    // raises no Rebuilt event.
    if (!overwrite && skeleton_ && loadedKey_ == m_skeletonData.key) return true;
    Clear();
    auto data = LoadSkeletonData(quiet);
    if (!data) return false;
    try {
        // Everything is built in locals and moved into the members at the end, so an exception,
        // such as the one for an unknown skin, leaves the component empty and not half built.
        auto skeleton = std::make_unique<Skeleton>(data);
        // A new skeleton already uses the default skin, and asking for it by name would throw for
        // data that has none.
        if (!m_initialSkinName.empty() && m_initialSkinName != "default") skeleton->SetSkin(m_initialSkinName);
        skeleton->SetSlotsToSetupPose();
        skeleton->SetFlipX(m_initialFlipX);
        auto state = std::make_unique<AnimationState>(std::make_shared<AnimationStateData>(data));
        if (!m_startingAnimation.empty()) {
            state->SetAnimation(0, m_startingAnimation, m_startingLoop);
            state->Apply(*skeleton);
        }
        // Gives the graphic valid world transforms to draw even before its first Advance.
        skeleton->UpdateWorldTransform();
        data_ = std::move(data);
        skeleton_ = std::move(skeleton);
        state_ = std::move(state);
        loadedKey_ = m_skeletonData.key;
    } catch (const std::exception& e) {
        Clear();
        if (!quiet) Log::Error("SkeletonGraphic", "{}: {}", World::Describe(this), e.what());
        return false;
    }
    // Raised once the members are in place, so listeners see the new skeleton, and outside the try
    // block, so an exception from a listener is not treated as a failed load.
    Rebuilt.Raise(*this);
    return true;
}

void SkeletonGraphic::SetTextureOverride(const std::string& authored, std::shared_ptr<const gfx::Texture> replacement) {
    // A null replacement is kept as an entry and hides whatever uses that texture; it does not
    // remove the override.
    textureOverrides_[authored] = std::move(replacement);
}

void SkeletonGraphic::SetMaterialOverride(const std::string& authored, std::shared_ptr<const gfx::Material> material) {
    materialOverrides_[authored] = std::move(material);
}

void SkeletonGraphic::Advance(float delta) {
    if (!skeleton_ || !state_) return;
    float d = delta * m_timeScale;
    skeleton_->Update(d);
    state_->Update(d);
    state_->Apply(*skeleton_);
    // The last point at which a changed local pose still counts for this frame, as the next step
    // turns the poses into world transforms.
    UpdateLocal.Raise(*this);
    skeleton_->UpdateWorldTransform();
    UpdateWorld.Raise(*this);
}

void SkeletonGraphic::Populate(const UIMeshContext& context, DrawList& list) {
    if (!skeleton_) return;
    Color tint = DrawColor(context.Alpha());
    if (tint.a <= 0) return;
    Matrix4x4 toLocal;
    // Turns skeleton units into the graphic's local units: with a scale of 100, a point at (1.5,
    // 2) lands at (150, 200) before ToPixels maps it.
    toLocal.m[0][0] = m_scale;
    toLocal.m[1][1] = m_scale;
    std::vector<SkeletonBatch> batches;
    // Built without a texture map, so each batch still carries its authored texture, whose name is
    // the key for both override lookups below.
    SkeletonGeometry::Build(*skeleton_, toLocal, batches);
    for (const auto& batch : batches) {
        const std::string& name = batch.texture->Name();
        std::shared_ptr<const gfx::Texture> texture = batch.texture;
        if (auto o = textureOverrides_.find(name); o != textureOverrides_.end()) {
            if (!o->second) continue;  // overridden with nothing: not drawn
            texture = o->second;
        }
        std::shared_ptr<const gfx::Material> material = GetMaterial();
        // Unlike a null texture, a null material entry does not skip the batch; the null is passed
        // on to Begin.
        if (auto m = materialOverrides_.find(name); m != materialOverrides_.end()) material = m->second;
        DrawCommand& cmd = list.Begin(texture, material);
        cmd.vertices.reserve(batch.vertices.size());
        // The tint multiplies a color that already combines skeleton, slot and attachment, so the
        // graphic's alpha fades the whole picture.
        for (const auto& v : batch.vertices) cmd.vertices.push_back({context.ToPixels(v.position), v.color * tint, v.uv});
        cmd.indices.assign(batch.indices.begin(), batch.indices.end());
    }
}

}  // namespace engine::skeleton
