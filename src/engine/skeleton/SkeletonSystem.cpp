#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"

namespace engine::skeleton {

SkeletonSystem::SkeletonSystem(World& world) : world_(world) { world_.RunInPhase(FramePhase::Skeletons, this); }

SkeletonSystem::~SkeletonSystem() { world_.RemoveFromPhases(this); }

void SkeletonSystem::Register(SkeletonRenderer* renderer) {
    Unregister(renderer);
    renderers_.emplace_back(renderer);
}

void SkeletonSystem::Unregister(SkeletonRenderer* renderer) {
    std::erase_if(renderers_, [renderer](const Ref<SkeletonRenderer>& r) { return !r || r.Get() == renderer; });
}

std::vector<SkeletonRenderer*> SkeletonSystem::Renderers() const {
    std::vector<SkeletonRenderer*> out;
    for (const auto& r : renderers_)
        if (SkeletonRenderer* s = r.Get(); s && s->IsActiveAndEnabled()) out.push_back(s);
    return out;
}

std::shared_ptr<const SkeletonData> SkeletonSystem::LoadData(const std::string& key) {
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
    for (SkeletonRenderer* r : Renderers()) r->Advance(delta);
}

}  // namespace engine::skeleton
