#pragma once
// The chain a collected star goes through (drop, then fly to the counter), with
// hooks at its two moments and replaceable steps.
#include <functional>

#include "engine/event/Event.h"

namespace game::collectables {

class StarComponent;

// An animation step; calls `callback` when done.
using StarAnimation = std::function<void(StarComponent& star, std::function<void()> callback)>;

class ICollectAnimator {
public:
    virtual ~ICollectAnimator() = default;
    // Raised when the star starts dropping.
    virtual engine::Event<StarComponent&>& SideAnimationOnDrop() = 0;
    // Raised when the star has reached the counter.
    virtual engine::Event<StarComponent&>& SideAnimationOnObtain() = 0;
    virtual void RegisterDropAnimation(StarAnimation animation) = 0;
    virtual void RegisterFlyAnimation(StarAnimation animation) = 0;
};

}  // namespace game::collectables
