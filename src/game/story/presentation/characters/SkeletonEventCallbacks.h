#pragma once
// Relays one named event of a skeleton's animations to scene wiring (a footstep
// sound, a prop appearing).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::skeleton {
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine::skeleton

namespace game::story {

class SkeletonEventCallbacks : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::skeleton::SkeletonAnimation> m_animation;
    std::string m_eventName;
    engine::Event<> m_onEvent;
    // ----------------------------------------------------------------------------
    static void Reflect(engine::TypeBuilder<SkeletonEventCallbacks>& t);

protected:
    void Start() override;

private:
    engine::ScopedSubscription<engine::skeleton::TrackEntry&, const engine::skeleton::SkeletonEvent&> subscription;
};

}  // namespace game::story
