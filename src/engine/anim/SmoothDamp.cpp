/*
 * Moves a value towards a target with a damped spring, one step per call. The caller owns the
 * velocity and must pass the same variable each time, since it is the only state kept between
 * steps. The scalar version and the vector template share the decay computed by Step but differ in
 * how they limit the distance and detect overshoot.
 */
#include "engine/anim/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The spring's decay over one step, from the Taylor approximation of exp(-x)
// that stays accurate for the x a frame produces.
struct Step {
    float omega, x, decay;
    Step(float smoothTime, float deltaTime) {
        // The floor keeps the division finite when smoothTime is zero or negative.
        omega = 2.0f / std::max(0.0001f, smoothTime);
        x = omega * deltaTime;
        decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    Step s(smoothTime, deltaTime);
    float change = current - target;
    // Limits the distance the spring sees, not the speed directly: maxSpeed 10 and smoothTime 0.5
    // give 5, so a chase from 0 to 20 aims at 5 in this step.
    float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    change = std::clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    float result = goal + (change + temp) * s.decay;
    // Never step past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // result equals target by now, so this sets the velocity to zero.
        velocity = (result - target) / deltaTime;
    }
    return result;
}

template <typename V>
static V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    Step s(smoothTime, deltaTime);
    V change = current - target;
    float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    float length = change.Magnitude();
    // Scales the whole vector so that its direction survives; clamping each component would bend
    // the path.
    if (length > maxChange && length > 0.0f) change = change * (maxChange / length);
    V goal = current - change;
    V temp = (velocity + change * s.omega) * deltaTime;
    velocity = (velocity - temp * s.omega) * s.decay;
    V result = goal + (change + temp) * s.decay;
    // Never step past the target: the result lies beyond it along the way we came.
    V toTarget = target - current;
    V past = result - target;
    if (V::Dot(toTarget, past) > 0.0f) {
        result = target;
        velocity = V{};
    }
    return result;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
