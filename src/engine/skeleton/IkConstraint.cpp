/*
 * Solves chains of one or two bones in closed form, working on world transforms that are already
 * up to date. The constructor resolves the data's bone indices to pointers into the skeleton's
 * bone list, so the bones must be built first. Apply finds the world angle each bone should have
 * and passes it to TurnInWorld, which adds the mixed difference to the bone's applied rotation. In
 * a two-bone chain the parent turns first, and the child then aims from where that turn has put
 * it.
 */
#include "engine/skeleton/IkConstraint.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {
// Brings an angle into -180..180 so that a turn goes the short way round: 350 becomes -10 and -270
// becomes 90.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Turns `bone` so that its world direction `currentDeg` becomes `wantedDeg`, by `mix`.
void TurnInWorld(Bone& bone, float currentDeg, float wantedDeg, float mix) {
    float delta = WrapDegrees(wantedDeg - currentDeg) * mix;
    // A mirrored basis turns the other way round.
    const Bone* p = bone.Parent();
    // A negative determinant means the parent's world axes are mirrored; a root bone has no
    // parent, so the skeleton's scale signs decide instead.
    float det = p ? p->A() * p->D() - p->B() * p->C() : bone.GetSkeleton().scaleX * bone.GetSkeleton().scaleY;
    if (det < 0) delta = -delta;
    bone.UpdateWorldTransform(bone.AppliedX(), bone.AppliedY(), bone.AppliedRotation() + delta, bone.AppliedScaleX(),
                              bone.AppliedScaleY(), bone.AppliedShearX(), bone.AppliedShearY());
}

float DirectionDeg(Vector2 v) { return std::atan2(v.y, v.x) * Mathf::Rad2Deg; }
}  // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : mix(data.mix), bendPositive(data.bendPositive), data_(&data), target_(skeleton.Bones()[size_t(data.target)].get()) {
    for (int b : data.bones) bones_.push_back(skeleton.Bones()[size_t(b)].get());
}

void IkConstraint::Apply() {
    if (mix == 0 || bones_.empty()) return;
    Vector2 target = target_->WorldPosition();
    if (bones_.size() == 1) {
        Bone& bone = *bones_[0];
        Vector2 to = target - bone.WorldPosition();
        // A target on the bone's own origin gives no direction to turn to, so the pose is kept.
        if (to.SqrMagnitude() < 1e-12f) return;
        TurnInWorld(bone, bone.WorldRotationX(), DirectionDeg(to), mix);
        return;
    }
    Bone& parent = *bones_[0];
    Bone& child = *bones_[1];
    Vector2 p = parent.WorldPosition();
    float l1 = Vector2::Distance(child.WorldPosition(), p);
    float l2 = child.Data().length * child.WorldScaleX();
    Vector2 toTarget = target - p;
    float d = toTarget.Magnitude();
    if (l1 < 1e-6f || d < 1e-6f) return;
    // With lengths 3 and 2 the distance is held just inside 1..5, so a target 9 away leaves the
    // chain almost straight, pointing at it.
    d = std::clamp(d, std::fabs(l1 - l2) + 1e-5f, l1 + l2 - 1e-5f);
    // Law of cosines: the angle at the parent between the target and the elbow.
    float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    float bend = bendPositive ? 1.0f : -1.0f;
    const Skeleton& s = parent.GetSkeleton();
    // One negative scale mirrors the picture and swaps the bend side; two make a half turn, which
    // keeps it.
    if (s.scaleX * s.scaleY < 0) bend = -bend;
    float elbowDeg = DirectionDeg(toTarget) + bend * std::acos(cosA) * Mathf::Rad2Deg;

    TurnInWorld(parent, DirectionDeg(child.WorldPosition() - p), elbowDeg, mix);
    child.UpdateAppliedTransform();
    Vector2 toEnd = target - child.WorldPosition();
    if (toEnd.SqrMagnitude() > 1e-12f) TurnInWorld(child, child.WorldRotationX(), DirectionDeg(toEnd), mix);
}

}  // namespace engine::skeleton
