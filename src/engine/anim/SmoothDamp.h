#pragma once
// Critically damped smoothing towards a moving target (the classic game-math
// spring): reaches the target in about `smoothTime` seconds without
// overshooting, keeping its speed in `velocity` between calls.
//
// - smoothTime is clamped to at least 0.0001 s; deltaTime 0 changes nothing.
// - maxSpeed limits how far from the target the chase may start (infinite by default).
// - The result never passes the target in one step (no ringing at large deltas).
#include <limits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

constexpr float kSmoothDampNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kSmoothDampNoSpeedLimit);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kSmoothDampNoSpeedLimit);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kSmoothDampNoSpeedLimit);

}  // namespace engine
