#pragma once
// Secondary motion for loose parts of a character (hair, ears, pigtails).
// After the skeleton animation has posed the bones each frame (its world-
// updated event), every listed bone is simulated in order: its own movement,
// a spring back to rest, wind and gravity give an impulse, which is damped,
// integrated, and added on top of the animated pose as a local offset and an
// extra rotation. Each bone sees the already-moved bones before it.
//
// Two time bases: the forces see the skeleton's step x m_timeScale; the
// integration uses the skeleton's step itself. States start again from rest
// whenever the skeleton is rebuilt.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/motion/BoneConstants.h"
#include "game/motion/BoneState.h"
#include "game/motion/ImpulseSystem.h"
#include "game/motion/WaveFunctionVector2.h"

namespace engine::skeleton {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace engine::skeleton

namespace game::motion {

class InertiaController : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    float m_timeScale = 100;
    engine::Ref<engine::skeleton::SkeletonAnimation> m_skeleton;
    std::vector<BoneConstants> m_bones;
    std::vector<WaveFunctionVector2> m_wind;
    // ----------------------------------------------------------------------------

    // Appends bones with the default constants; they take part from the next rebuild.
    void AddBones(const std::vector<std::string>& boneNames);

    const std::vector<BoneState>& Bones() const { return bones; }

    static void Reflect(engine::TypeBuilder<InertiaController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Rebuild();
    void Simulate();

    ImpulseSystem impulseSystem;
    std::vector<BoneState> bones;
    float lastTime = 0;
    float deltaTime = 0;

    engine::Ref<engine::skeleton::SkeletonAnimation> subscribed;
    engine::EventToken rebuildToken, updateToken;
};

}  // namespace game::motion
