#pragma once
// Shows a skeleton in the scene: loads the data m_skeletonData names, builds
// the live Skeleton with the initial skin and flips, and gives its picture as
// triangles in world space (skeleton space mapped by this object's transform)
// for the renderer, sorted by m_sortingOrder like sprites. The SkeletonSystem
// of the world poses it every frame in FramePhase::Skeletons.
//
// Initialize builds (or rebuilds) the skeleton and raises Rebuilt; a file that
// cannot be loaded logs an error (or nothing, when quiet) and leaves the
// component without a skeleton (IsValid false), never throwing to the frame.
// Scene data builds it at Awake; code that adds the component sets
// m_skeletonData (and the other fields) and then calls Initialize().
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/IDrawable.h"
#include "engine/skeleton/ISkeletonComponent.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGeometry.h"

namespace engine::skeleton {

class SkeletonRenderer : public Component, public IDrawable, public ISkeletonComponent {
public:
    // --- scene fields ---------------------------------------------------------
    AssetKey m_skeletonData;        // "skeletons/<name>/skeleton.json"
    std::string m_initialSkinName = "default";
    bool m_initialFlipX = false;
    bool m_initialFlipY = false;
    int m_sortingOrder = 0;
    Color m_color = Color::White();
    // ----------------------------------------------------------------------------

    bool IsValid() const { return skeleton_ != nullptr; }
    // Null until initialised (or after a failed load).
    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    std::shared_ptr<const SkeletonData> GetSkeletonData() const { return data_; }

    // Builds the skeleton from m_skeletonData. Without `overwrite` an existing
    // skeleton of the same data is kept. Returns IsValid().
    bool Initialize(bool overwrite = false, bool quiet = false);
    // Drops the skeleton (and animation state); Initialize builds it again.
    virtual void ClearState();

    // Raised after every (re)build, with the new skeleton in place.
    Event<SkeletonRenderer&> Rebuilt;

    // One frame: advances and poses (the system calls it in FramePhase::Skeletons).
    void Advance(float delta) override;

    // The picture, mapped to world space by the object's transform.
    void BuildGeometry(std::vector<SkeletonBatch>& out) const;

    // IDrawable: drawn with the world's sprites, by m_sortingOrder.
    DrawLayer Layer() const override { return DrawLayer::World; }
    int SortingOrder() const override { return m_sortingOrder; }
    bool IsVisible() const override { return IsActiveAndEnabled() && skeleton_ && m_color.a > 0.0f; }
    void Draw(DrawContext& context) override;

    static void Reflect(TypeBuilder<SkeletonRenderer>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Derived components build their own parts of the state here.
    virtual void OnInitialized() {}

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;

private:
    std::string loadedKey_;
};

}  // namespace engine::skeleton
