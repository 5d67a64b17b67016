#pragma once
// A tapped star's drop: it leaves its parent, grows to full size and bounces
// down to the ground line (DropSimulation), drawn in front after a delay.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class SpriteRenderer;
}

namespace game::collectables {

class StarTrail;

class DropAnimation : public engine::Component {
public:
    // --- scene data ---
    int32_t m_jumpCount = 3;
    engine::Vector3 m_jumpVector{0.0f, 1.0f, 0.0f};
    float m_bounciness = 0.75f;
    float m_gravity = 9.8f;
    float m_groundLevel = -2.7f;
    float m_foregroundDelay = 0.0f;
    float m_scaleTime = 0.2f;
    // ------------------

    // The step used when a frame has no time (the game not running).
    static constexpr float IdleStep = 0.016f;

    static void Reflect(engine::TypeBuilder<DropAnimation>& t);

    engine::Vector3 JumpVector() const { return m_jumpVector; }
    void SetJumpVector(engine::Vector3 v) { m_jumpVector = v; }
    // Once per star: a second call while or after it ran does nothing.
    void Animate(std::function<void()> callback);
    bool HasStarted() const { return started; }

protected:
    void Awake() override;

private:
    engine::Routine Drop(std::function<void()> callback);
    engine::Routine Foreground();

    engine::SpriteRenderer* spriteRenderer = nullptr;
    StarTrail* trailRenderer = nullptr;
    bool started = false;
};

}  // namespace game::collectables
