#pragma once
// Snapshot markers on a skeleton's track: the first pass remembers where the
// skeleton stands, every later pass puts it back there and cuts the blend of
// the animation playing on track 0, so a replayed stretch starts clean.
#include <unordered_map>

#include "engine/math/Vector3.h"

namespace engine {
namespace skeleton {
class SkeletonAnimation;
}
}

namespace game::story {

struct SnapshotMarker;

class AnimationRestore {
public:
    void SnapshotReached(const SnapshotMarker& marker, engine::skeleton::SkeletonAnimation& skeleton);

private:
    std::unordered_map<const SnapshotMarker*, engine::Vector3> memory;  // by identity
};

}  // namespace game::story
