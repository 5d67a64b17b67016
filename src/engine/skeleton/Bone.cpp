/*
 * Turns a bone's local pose into a 2x2 matrix and a position, and converts points with the result.
 * Each update records its inputs as the applied pose, then combines them with the parent's stored
 * world transform, so parents must be updated before children. A root takes the skeleton's
 * position and scale instead, and descendants receive those through it. The conversions use
 * whatever was computed last, so they lag behind later changes to the local pose.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

// The bone keeps a pointer to its setup data, which must outlive it.
Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent) : data_(&data), skeleton_(&skeleton), parent_(parent) {
    SetToSetupPose();
}

// Resets the local pose only; the applied values and the world transform stay as they were until
// the next update.
void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
    shearX = data_->shearX;
    shearY = data_->shearY;
}

// (a, c) is the bone's x axis in world terms: a = 0 and c = 1 give 90 degrees.
float Bone::WorldRotationX() const { return std::atan2(c_, a_) * Mathf::Rad2Deg; }
// Axis lengths are never negative, so a mirrored bone is not recognizable from its world scales.
float Bone::WorldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::WorldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

void Bone::UpdateWorldTransform() { UpdateWorldTransform(x, y, rotation, scaleX, scaleY, shearX, shearY); }

void Bone::UpdateWorldTransform(float bx, float by, float rot, float sx, float sy, float shx, float shy) {
    ax_ = bx;
    ay_ = by;
    arotation_ = rot;
    ascaleX_ = sx;
    ascaleY_ = sy;
    ashearX_ = shx;
    ashearY_ = shy;

    // The local 2x2: x axis turned by rotation + shearX, y axis by rotation + 90 + shearY.
    float rx = (rot + shx) * Mathf::Deg2Rad, ry = (rot + 90 + shy) * Mathf::Deg2Rad;
    // la and lc form the x axis, lb and ld the y axis. A rotation of 90 with scaleX 2 gives la = 0
    // and lc = 2, an x axis pointing up.
    float la = std::cos(rx) * sx, lb = std::cos(ry) * sy, lc = std::sin(rx) * sx, ld = std::sin(ry) * sy;

    const Skeleton& s = *skeleton_;
    if (!parent_) {
        a_ = la * s.scaleX;
        b_ = lb * s.scaleX;
        c_ = lc * s.scaleY;
        d_ = ld * s.scaleY;
        worldX_ = bx * s.scaleX + s.x;
        worldY_ = by * s.scaleY + s.y;
        return;
    }
    const Bone& p = *parent_;
    // The position uses the parent's full transform even when rotation or scale is not inherited,
    // so the bone stays attached to its parent.
    worldX_ = p.a_ * bx + p.b_ * by + p.worldX_;
    worldY_ = p.c_ * bx + p.d_ * by + p.worldY_;

    // The parent basis this bone inherits: all of it, or with its rotation or its scale taken out.
    float pa = p.a_, pb = p.b_, pc = p.c_, pd = p.d_;
    if (!data_->inheritRotation || !data_->inheritScale) {
        // An axis-aligned basis built below would lose the skeleton's mirroring, so its signs are
        // put back by hand.
        float flipX = s.scaleX < 0 ? -1.0f : 1.0f, flipY = s.scaleY < 0 ? -1.0f : 1.0f;
        float len0 = std::sqrt(pa * pa + pc * pc), len1 = std::sqrt(pb * pb + pd * pd);
        if (!data_->inheritRotation && !data_->inheritScale) {
            pa = flipX, pb = 0, pc = 0, pd = flipY;
        } else if (!data_->inheritRotation) {
            pa = len0 * flipX, pb = 0, pc = 0, pd = len1 * flipY;
        } else {
            // Scaling each axis to length 1 keeps its direction. An axis of almost no length is
            // left alone to avoid dividing by zero.
            if (len0 > 1e-6f) pa /= len0, pc /= len0;
            if (len1 > 1e-6f) pb /= len1, pd /= len1;
        }
    }
    a_ = pa * la + pb * lc;
    b_ = pa * lb + pb * ld;
    c_ = pc * la + pd * lc;
    d_ = pc * lb + pd * ld;
}

Vector2 Bone::LocalToWorld(Vector2 l) const { return {a_ * l.x + b_ * l.y + worldX_, c_ * l.x + d_ * l.y + worldY_}; }

Vector2 Bone::WorldToLocal(Vector2 w) const {
    float det = a_ * d_ - b_ * c_;
    // A bone flattened to zero scale on an axis has no inverse, so no real answer exists and a
    // default vector is returned.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1 / det, dx = w.x - worldX_, dy = w.y - worldY_;
    return {(dx * d_ - dy * b_) * inv, (dy * a_ - dx * c_) * inv};
}

// For a root this undoes the skeleton's own offset and scale, with 0 on an axis whose scale is 0.
// For other bones the parent's world transform must be up to date.
Vector2 Bone::WorldToParent(Vector2 w) const {
    if (parent_) return parent_->WorldToLocal(w);
    const Skeleton& s = *skeleton_;
    return {s.scaleX != 0 ? (w.x - s.x) / s.scaleX : 0, s.scaleY != 0 ? (w.y - s.y) / s.scaleY : 0};
}

}  // namespace engine::skeleton
