#pragma once
// The world's skeletons: every enabled skeleton component registers here, and
// in FramePhase::Skeletons the system advances and poses each one (animation
// state, world transforms, world-updated event) in registration order. It also
// shares loaded skeleton data between components that show the same file,
// and registers skeleton files with the world's asset loader (type "skeleton").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
class World;
}

namespace engine::skeleton {

class ISkeletonComponent;

class SkeletonSystem : public IFrameSystem {
public:
    explicit SkeletonSystem(World& world);
    ~SkeletonSystem() override;
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    // `skeleton` must be a Component; registering twice keeps one entry.
    void Register(ISkeletonComponent* skeleton);
    void Unregister(ISkeletonComponent* skeleton);
    // Registered skeletons that are active and enabled, in registration order.
    std::vector<ISkeletonComponent*> Skeletons() const;

    // The data of a content key ("skeletons/tovik/skeleton.json"), shared while
    // someone holds it. Fails with the loader's ContentException.
    std::shared_ptr<const SkeletonData> LoadData(const std::string& key);

    void OnFrame(FramePhase phase) override;

private:
    World& world_;
    std::vector<Ref<ISkeletonComponent>> skeletons_;
    std::map<std::string, std::weak_ptr<const SkeletonData>> cache_;
};

}  // namespace engine::skeleton
