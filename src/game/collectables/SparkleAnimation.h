#pragma once
// Plays a sparkle where a star is tapped and again where it reaches the counter.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::collectables {

class CollectAnimator;
class SparkleBurst;
class StarComponent;

class SparkleAnimation : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<SparkleBurst> m_particleSystem;
    engine::Ref<CollectAnimator> m_collectAnimator;
    // ------------------

    static void Reflect(engine::TypeBuilder<SparkleAnimation>& t);

protected:
    void Awake() override;

private:
    void Sparkle(StarComponent& star);
    engine::ScopedSubscription<StarComponent&> onDrop, onObtain;
};

}  // namespace game::collectables
