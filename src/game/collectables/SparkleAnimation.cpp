/*
 * Listens to the animator's drop and obtain hooks and plays the same burst at the star's current
 * position for both.
 */
#include "game/collectables/SparkleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/collectables/CollectAnimator.h"
#include "game/collectables/SparkleBurst.h"
#include "game/collectables/StarComponent.h"

namespace game::collectables {

void SparkleAnimation::Reflect(engine::TypeBuilder<SparkleAnimation>& t) {
    t.Field("m_particleSystem", &SparkleAnimation::m_particleSystem).Field("m_collectAnimator", &SparkleAnimation::m_collectAnimator);
}

void SparkleAnimation::Awake() {
    CollectAnimator* animator = m_collectAnimator.Get();
    // Without an animator nothing is subscribed and no sparkle plays.
    if (!animator) return;
    // The handlers capture this, so the subscriptions are held as members and last no longer than
    // the component.
    onDrop = engine::ScopedSubscription<StarComponent&>(animator->SideAnimationOnDrop(), [this](StarComponent& s) { Sparkle(s); });
    onObtain = engine::ScopedSubscription<StarComponent&>(animator->SideAnimationOnObtain(), [this](StarComponent& s) { Sparkle(s); });
}

void SparkleAnimation::Sparkle(StarComponent& star) {
    // The position is read when the hook fires, so the second burst appears where the flight left
    // the star.
    if (SparkleBurst* burst = m_particleSystem.Get()) burst->Play(star.GetTransform()->Position());
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::SparkleAnimation, "SparkleAnimation")
