#pragma once
// The level's vibration component: a light or a medium haptic tap.
namespace game::story {

class IVibration {
public:
    virtual ~IVibration() = default;
    virtual void LightVibration() = 0;
    virtual void MediumVibration() = 0;
};

}  // namespace game::story
