#pragma once
// The gift box of the start screen, a skeleton drawn in the UI on three
// tracks: the main track (appear, idle, ready, unboxing), the glow track (the
// ready glow) and the buzz track (a shake when tapped too early). An IK chain
// reaches for m_endpointIK, moved to m_endpointPosition for the unboxing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
namespace skeleton {
class SkeletonGraphic;
class AnimationState;
}  // namespace skeleton
}  // namespace engine

namespace game::album {

class IDailyGiftManager;

class GiftAnimation : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::skeleton::SkeletonGraphic> m_animation;
    int m_track = 0;
    int m_glowTrack = 1;
    int m_buzzTrack = 2;
    std::string m_start = "start";
    std::string m_idle = "idle";
    std::string m_end = "end";
    std::string m_ready = "ready";
    std::string m_unboxing = "unboxing";
    std::string m_glowStart = "glow_start";
    std::string m_glowIdle = "glow_idle";
    std::string m_buzz = "buzz";
    engine::Ref<engine::Transform> m_endpointIK;
    engine::Ref<engine::Transform> m_endpointPosition;
    std::string m_ikTargetBone = "ik_target";  // the bone the IK chain reaches for

    static void Reflect(engine::TypeBuilder<GiftAnimation>& t);
    void Inject(engine::Container& container) override;

    void PlayReady(bool withTransition);
    void PlayNotReady(bool withTransition);
    void Buzz();
    void StartUnboxing();
    engine::skeleton::AnimationState* AnimationState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimerComplete();
    void FollowEndpoint();

    std::shared_ptr<IDailyGiftManager> giftManager;
    engine::EventToken timerToken;
    engine::EventToken worldToken;
};

}  // namespace game::album
