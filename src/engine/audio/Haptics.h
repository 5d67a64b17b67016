#pragma once
// Haptic feedback pulses: a World system (`world.System<Haptics>()`). Desktops
// have no vibration motor, so a pulse only counts (tests and traces read the
// counts); a phone build would ask the platform here. Whether to vibrate at
// all is the game's setting, checked by the game before it asks.
namespace engine {

class World;

class Haptics {
public:
    explicit Haptics(World&) {}

    void LightPulse() { ++light_; }
    void MediumPulse() { ++medium_; }

    bool Supported() const { return false; }
    int LightCount() const { return light_; }
    int MediumCount() const { return medium_; }

private:
    int light_ = 0;
    int medium_ = 0;
};

}  // namespace engine
