#pragma once
// Where a level scene's root component registers itself when it is created.
namespace game::app {

class ILevel;

class ILevelOwner {
public:
    virtual ~ILevelOwner() = default;
    virtual void Register(ILevel* level) = 0;
};

}  // namespace game::app
