#pragma once
// Turns one bone, or a parent and child bone, so that the chain's end points at
// (reaches) a target bone; `mix` blends between the posed rotation (0) and the
// solved one (1). Two-bone chains bend to the side `bendPositive` names (which
// mirrors with a flipped skeleton, as the picture does).
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Bone;
class Skeleton;

class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& Data() const { return *data_; }
    const std::vector<Bone*>& Bones() const { return bones_; }
    Bone& Target() const { return *target_; }

    float mix = 1;
    bool bendPositive = true;

    // Solves against the bones' current world transforms and updates the world
    // transforms of the constrained bones (their descendants are the skeleton's job).
    void Apply();

private:
    const IkConstraintData* data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

}  // namespace engine::skeleton
