/*
 * Runs the sequence that follows a star being collected: drop event, drop animation, fly
 * animation, obtain event. Each animation starts the next step through its callback. The animator
 * and the star are looked up again at each step, since either may be gone by then.
 */
#include "game/collectables/CollectAnimator.h"

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/collectables/DropAnimation.h"
#include "game/collectables/StarComponent.h"

namespace game::collectables {

void CollectAnimator::Reflect(engine::TypeBuilder<CollectAnimator>& t) { t.Implements<ICollectAnimator>("ICollectAnimator"); }

void CollectAnimator::DefaultDrop(StarComponent& star, std::function<void()> callback) {
    // Without a DropAnimation the callback runs at once, inside this call, so it must not be
    // empty.
    if (auto* drop = star.GetComponent<DropAnimation>())
        drop->Animate(std::move(callback));
    else
        callback();
}

void CollectAnimator::Collected(StarComponent& star) {
    sideAnimationOnDrop.Raise(star);
    // The callbacks capture Refs because an animation may finish after this call has returned.
    engine::Ref<StarComponent> starRef(&star);
    engine::Ref<CollectAnimator> self(this);
    // dropAnimation must be set: it is called without the check that flyAnimation gets.
    dropAnimation(star, [self, starRef] {
        CollectAnimator* animator = self.Get();
        StarComponent* s = starRef.Get();
        // If either is gone the sequence ends here, with no obtain event.
        if (!animator || !s) return;
        if (!animator->flyAnimation) {
            // A scene without the counter overlay: the star is stored already, so it just goes.
            engine::Log::Error("CollectAnimator", "no fly animation is registered; the star is hidden without flying");
            s->Hide();
            // Raised here too, so obtain listeners still hear of a star that did not fly.
            animator->sideAnimationOnObtain.Raise(*s);
            return;
        }
        animator->flyAnimation(*s, [self, starRef] {
            CollectAnimator* a = self.Get();
            StarComponent* s2 = starRef.Get();
            if (a && s2) a->sideAnimationOnObtain.Raise(*s2);
        });
    });
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::CollectAnimator, "CollectAnimator")
