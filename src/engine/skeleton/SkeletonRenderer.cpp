/*
 * Turns a skeleton data key into a live Skeleton, moves it on each frame and hands its triangles
 * to the draw list. Initialize gets the data from SkeletonSystem and builds the skeleton; Advance
 * updates it, and Draw and BuildGeometry read the pose left by the last UpdateWorldTransform. A
 * null skeleton_ means nothing is loaded, and the per-frame methods then return at once.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine::skeleton {

ENGINE_REGISTER_COMPONENT(SkeletonRenderer, "SkeletonRenderer")

void SkeletonRenderer::Reflect(TypeBuilder<SkeletonRenderer>& t) {
    t.Field("m_skeletonData", &SkeletonRenderer::m_skeletonData);
    t.Field("m_initialSkinName", &SkeletonRenderer::m_initialSkinName);
    t.Field("m_initialFlipX", &SkeletonRenderer::m_initialFlipX);
    t.Field("m_initialFlipY", &SkeletonRenderer::m_initialFlipY);
    t.Field("m_sortingOrder", &SkeletonRenderer::m_sortingOrder);
    t.Field("m_color", &SkeletonRenderer::m_color);
}

void SkeletonRenderer::Awake() { Initialize(false); }

void SkeletonRenderer::OnEnable() {
    World& w = *GetGameObject()->GetWorld();
    w.System<SkeletonSystem>().Register(this);
    w.System<RenderSystem>().Register(this);
}

void SkeletonRenderer::OnDisable() {
    World& w = *GetGameObject()->GetWorld();
    w.System<SkeletonSystem>().Unregister(this);
    w.System<RenderSystem>().Unregister(this);
}

void SkeletonRenderer::OnDestroy() { ClearState(); }

void SkeletonRenderer::ClearState() {
    skeleton_.reset();
    data_.reset();
    loadedKey_.clear();
}

bool SkeletonRenderer::Initialize(bool overwrite, bool quiet) {
    // Only the key is compared, so a changed initial skin or flip needs `overwrite` to take
    // effect. Rebuilt is not raised on this path.
    if (!overwrite && skeleton_ && loadedKey_ == m_skeletonData.key) return true;
    // Cleared before loading, so an empty key or a failed load cannot leave the previous skeleton
    // showing.
    ClearState();
    if (m_skeletonData.Empty()) return false;
    try {
        data_ = GetGameObject()->GetWorld()->System<SkeletonSystem>().LoadData(m_skeletonData.key);
        skeleton_ = std::make_unique<Skeleton>(data_);
        if (!m_initialSkinName.empty() && m_initialSkinName != "default") skeleton_->SetSkin(m_initialSkinName);
        skeleton_->SetSlotsToSetupPose();
        skeleton_->SetFlipX(m_initialFlipX);
        skeleton_->SetFlipY(m_initialFlipY);
        loadedKey_ = m_skeletonData.key;
        // Runs before the first world transform, so what a derived class sets up here can still
        // shape that pose. An exception from it lands in the catch below and clears the state like
        // a failed load.
        OnInitialized();
        skeleton_->UpdateWorldTransform();
    } catch (const std::exception& e) {
        ClearState();
        if (!quiet) Log::Error("SkeletonRenderer", "{}: {}", World::Describe(this), e.what());
        return false;
    }
    // Raised outside the try, so an exception from a handler is not logged as a load failure.
    Rebuilt.Raise(*this);
    return true;
}

void SkeletonRenderer::Advance(float delta) {
    if (!skeleton_) return;
    skeleton_->Update(delta);
    skeleton_->UpdateWorldTransform();
}

void SkeletonRenderer::BuildGeometry(std::vector<SkeletonBatch>& out) const {
    if (!skeleton_) return;
    skeleton_->color = m_color;
    SkeletonGeometry::Build(*skeleton_, GetTransform()->LocalToWorldMatrix(), out);
}

}  // namespace engine::skeleton

namespace engine::skeleton {

void SkeletonRenderer::Draw(DrawContext& context) {
    if (!skeleton_) return;
    // Copied at every draw, so a change to m_color shows without a rebuild.
    skeleton_->color = m_color;
    std::vector<SkeletonBatch> batches;
    // The right-hand matrix applies first: skeleton space to world, then world to pixels.
    SkeletonGeometry::Build(*skeleton_, context.WorldToPixels() * GetTransform()->LocalToWorldMatrix(), batches);
    for (auto& b : batches) {
        DrawCommand& cmd = context.List().Begin(b.texture);
        cmd.vertices.reserve(b.vertices.size());
        for (const auto& v : b.vertices) cmd.vertices.push_back({v.position, v.color, v.uv});
        cmd.indices.assign(b.indices.begin(), b.indices.end());
    }
}

}  // namespace engine::skeleton
