/*
 * Builds weighted camera poses and turns their sum into a usable one. Poses from sources are
 * multiplied by their weight on entry. FillWith tops up a light sum, and Normalized divides a
 * heavy one back to weight 1.
 */
#include "game/camera/Frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/IFrameSource.h"

namespace game::camera {

Frame Frame::From(const engine::Camera& camera) {
    engine::Transform* t = camera.GetTransform();
    engine::Vector3 p = t->Position();
    return {engine::Vector2(p.x, p.y), camera.OrthographicSize(), t->EulerAngles().z, 1.0f};
}

Frame Frame::From(const IFrameSource& source) {
    float w = source.Weight();
    return {source.Position() * w, source.Size() * w, source.Rotation() * w, w};
}

Frame Frame::FillWith(const Frame& other) const {
    if (weight >= 1.0f) return *this;
    float rest = 1.0f - weight;
    // This pose already carries its weight: size 6 at weight 0.25 is stored as 1.5, and 0.75 of a
    // camera size of 10 brings it to 9.
    return {position + other.position * rest, size + other.size * rest, rotation + other.rotation * rest, weight + rest * other.weight};
}

Frame Frame::Normalized() const {
    float tolerance = std::max(1e-6f * std::max(std::abs(weight), 1.0f), 8.0f * std::numeric_limits<float>::min());
    if (std::abs(weight - 1.0f) < tolerance) return *this;
    // The weight must not be 0. Two full frames of size 4 and 8 sum to 12 at weight 2, giving 6.
    return {position / weight, size / weight, rotation / weight, weight / weight};
}

}  // namespace game::camera
