#pragma once
// A bone of a live skeleton. The local pose (X, Y, Rotation, scale, shear)
// is what animations and code set; UpdateWorldTransform turns it, through the
// parent's world transform, into the bone's world transform in skeleton space:
//   world point = [A B; C D] * local point + (WorldX, WorldY).
// The applied values are the pose the world transform was last computed from
// (constraints such as IK may change them without touching the local pose).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    const BoneData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Skeleton& GetSkeleton() const { return *skeleton_; }
    Bone* Parent() const { return parent_; }
    const std::vector<Bone*>& Children() const { return children_; }

    // --- local pose ---------------------------------------------------------
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    void SetToSetupPose();
    // Moves the local position by `offset` (secondary motion adds on top of the animated pose).
    void AddOffset(Vector2 offset) { x += offset.x; y += offset.y; }

    // --- applied pose and world transform -------------------------------------
    float AppliedX() const { return ax_; }
    float AppliedY() const { return ay_; }
    float AppliedRotation() const { return arotation_; }
    float AppliedScaleX() const { return ascaleX_; }
    float AppliedScaleY() const { return ascaleY_; }
    float AppliedShearX() const { return ashearX_; }
    float AppliedShearY() const { return ashearY_; }
    float A() const { return a_; }
    float B() const { return b_; }
    float C() const { return c_; }
    float D() const { return d_; }
    float WorldX() const { return worldX_; }
    float WorldY() const { return worldY_; }
    Vector2 WorldPosition() const { return {worldX_, worldY_}; }
    // World rotation of the bone's x axis in degrees, and world scales.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;

    // Recomputes this bone's world transform from its local pose and its
    // parent's current world transform (children are not touched).
    void UpdateWorldTransform();
    // The same from given applied values (constraints use this).
    void UpdateWorldTransform(float ax, float ay, float rotation, float scaleX, float scaleY, float shearX, float shearY);
    // Recomputes from the last applied values (after a parent moved).
    void UpdateAppliedTransform() { UpdateWorldTransform(ax_, ay_, arotation_, ascaleX_, ascaleY_, ashearX_, ashearY_); }

    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;
    // A world point in the space the bone's local position lives in (its parent's).
    Vector2 WorldToParent(Vector2 world) const;

private:
    friend class Skeleton;
    const BoneData* data_;
    Skeleton* skeleton_;
    Bone* parent_;
    std::vector<Bone*> children_;

    float ax_ = 0, ay_ = 0, arotation_ = 0, ascaleX_ = 1, ascaleY_ = 1, ashearX_ = 0, ashearY_ = 0;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;

public:
    // Which apply last wrote each property (MixMode::Setup starts from the setup pose on the first write).
    int rotateStamp = -1, translateStamp = -1, scaleStamp = -1;
};

}  // namespace engine::skeleton
