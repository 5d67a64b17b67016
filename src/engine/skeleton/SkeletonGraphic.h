#pragma once
// A skeleton drawn by a UI canvas (the win dance, the gift box, the page
// paper): its origin sits on the rect transform's pivot and m_scale canvas
// units make one skeleton unit. It has its own animation state, advanced by the
// SkeletonSystem in FramePhase::Skeletons like scene skeletons.
//
// It can be re-initialised with another asset, initial skin and starting
// animation; a load that fails leaves it without a skeleton (logged, or not
// at all when asked to load quietly). Texture overrides swap an authored
// texture (named by its path in the skeleton's folder, "paper.png") for another
// texture (a live render texture included) or for nothing; material overrides
// draw the parts of an authored texture with a material.
#include <map>
#include <memory>
#include <string>

#include "engine/core/AssetKey.h"
#include "engine/event/Event.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/ISkeletonComponent.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine::skeleton {

class SkeletonGraphic : public Graphic, public ISkeletonComponent {
public:
    // --- scene fields ---------------------------------------------------------
    AssetKey m_skeletonData;
    std::string m_initialSkinName = "default";
    std::string m_startingAnimation;
    bool m_startingLoop = true;
    float m_timeScale = 1;
    float m_scale = 100;     // canvas units per skeleton unit
    bool m_initialFlipX = false;
    // ----------------------------------------------------------------------------

    bool IsValid() const { return skeleton_ != nullptr; }
    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* GetAnimationState() const { return state_.get(); }
    std::shared_ptr<const SkeletonData> GetSkeletonData() const { return data_; }
    // The data m_skeletonData names, without building anything; null when it
    // cannot be loaded (logged unless quiet).
    std::shared_ptr<const SkeletonData> LoadSkeletonData(bool quiet);

    // Builds skeleton and state from the fields (without `overwrite`, an
    // existing skeleton of the same asset is kept). Returns IsValid().
    bool Initialize(bool overwrite = false, bool quiet = false);
    // Drops skeleton and state.
    void Clear();

    // authored texture name -> drawn instead; null draws those parts not at all.
    void SetTextureOverride(const std::string& authored, std::shared_ptr<const gfx::Texture> replacement);
    void RemoveTextureOverride(const std::string& authored) { textureOverrides_.erase(authored); }
    void ClearTextureOverrides() { textureOverrides_.clear(); }
    const std::map<std::string, std::shared_ptr<const gfx::Texture>>& TextureOverrides() const { return textureOverrides_; }
    void SetMaterialOverride(const std::string& authored, std::shared_ptr<const gfx::Material> material);
    void RemoveMaterialOverride(const std::string& authored) { materialOverrides_.erase(authored); }

    Event<SkeletonGraphic&> Rebuilt;
    // After the animation was applied, before world transforms (IK targets go here).
    Event<SkeletonGraphic&> UpdateLocal;
    Event<SkeletonGraphic&> UpdateWorld;

    void Advance(float delta) override;
    void Populate(const UIMeshContext& context, DrawList& list) override;

    static void Reflect(TypeBuilder<SkeletonGraphic>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Clear(); }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::string loadedKey_;
    std::map<std::string, std::shared_ptr<const gfx::Texture>> textureOverrides_;
    std::map<std::string, std::shared_ptr<const gfx::Material>> materialOverrides_;
};

}  // namespace engine::skeleton
