/*
 * Holds the registered skeleton components, advances the active ones in their frame phase and
 * shares loaded data by key. The cache keeps weak pointers, so the components own the data and it
 * is freed with its last user.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/core/Component.h"
#include "engine/skeleton/ISkeletonComponent.h"
#include "engine/time/Time.h"

namespace engine::skeleton {

SkeletonSystem::SkeletonSystem(World& world) : world_(world) {
    world_.RunInPhase(FramePhase::Skeletons, this);
    // Skeleton files load through the asset loader too (Assets::LoadAsync<SkeletonData>(key)).
    auto& loader = world_.System<AssetLoader>();
    if (!loader.IsTypeRegistered<SkeletonData>())
        loader.RegisterType<SkeletonData>("skeleton", [](const std::filesystem::path& file) { return SkeletonJson::Load(file); });
}

SkeletonSystem::~SkeletonSystem() { world_.RemoveFromPhases(this); }

void SkeletonSystem::Register(ISkeletonComponent* skeleton) {
    // Removing first keeps the entry unique; registering again therefore moves a skeleton to the
    // end of the update order.
    Unregister(skeleton);
    skeletons_.emplace_back(skeleton);
}

void SkeletonSystem::Unregister(ISkeletonComponent* skeleton) {
    // Also sweeps out references whose target is gone.
    std::erase_if(skeletons_, [skeleton](const Ref<ISkeletonComponent>& r) { return !r || r.Get() == skeleton; });
}

std::vector<ISkeletonComponent*> SkeletonSystem::Skeletons() const {
    std::vector<ISkeletonComponent*> out;
    for (const auto& r : skeletons_) {
        ISkeletonComponent* s = r.Get();
        // A cast across to the other base class, since ISkeletonComponent itself is not a
        // Component; a null `s` simply gives null.
        auto* c = dynamic_cast<Component*>(s);
        if (s && c && c->IsActiveAndEnabled()) out.push_back(s);
    }
    return out;
}

std::shared_ptr<const SkeletonData> SkeletonSystem::LoadData(const std::string& key) {
    // Creates an empty entry for a new key. If the load throws, that entry stays empty and the
    // next call tries again.
    auto& slot = cache_[key];
    if (auto data = slot.lock()) return data;
    std::shared_ptr<const SkeletonData> data = SkeletonJson::Load(Content::Resolve(key));
    slot = data;
    return data;
}

void SkeletonSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Skeletons) return;
    float delta = Time::DeltaTime();
    // A snapshot: handlers of the world-updated event may create or destroy skeletons.
    for (ISkeletonComponent* s : Skeletons()) s->Advance(delta);
}

}  // namespace engine::skeleton
