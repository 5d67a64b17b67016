#pragma once
// Chains a collected star's animation: drop, fly to the counter, then tells
// the hooks. The default drop runs the star's own DropAnimation when it has
// one; the fly step is registered by the overlay's FlyAnimation.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/collectables/ICollectAnimator.h"

namespace game::collectables {

class CollectAnimator : public engine::Component, public ICollectAnimator {
public:
    static void Reflect(engine::TypeBuilder<CollectAnimator>& t);

    engine::Event<StarComponent&>& SideAnimationOnDrop() override { return sideAnimationOnDrop; }
    engine::Event<StarComponent&>& SideAnimationOnObtain() override { return sideAnimationOnObtain; }
    void RegisterDropAnimation(StarAnimation animation) override { dropAnimation = std::move(animation); }
    void RegisterFlyAnimation(StarAnimation animation) override { flyAnimation = std::move(animation); }

    void Collected(StarComponent& star);

private:
    static void DefaultDrop(StarComponent& star, std::function<void()> callback);

    engine::Event<StarComponent&> sideAnimationOnDrop;
    engine::Event<StarComponent&> sideAnimationOnObtain;
    StarAnimation dropAnimation = &CollectAnimator::DefaultDrop;
    StarAnimation flyAnimation;
};

}  // namespace game::collectables
