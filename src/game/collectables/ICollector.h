#pragma once
// What a star asks of its level's collector: whether to show itself, and
// that it was collected.
namespace game::collectables {

class StarComponent;

class ICollector {
public:
    virtual ~ICollector() = default;
    // Hides the star when it was collected before or stars are off.
    virtual void Register(StarComponent& star) = 0;
    // Stores the star and starts its collect animation.
    virtual void Collected(StarComponent& star) = 0;
    virtual void Unregister(StarComponent& star) = 0;
};

}  // namespace game::collectables
