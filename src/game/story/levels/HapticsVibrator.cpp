/*
 * Forwards each vibration request to the current world's Haptics system, looked up on every call,
 * so the component keeps no state and a request made while no world is current does nothing.
 */
#include "game/story/levels/HapticsVibrator.h"

#include "engine/audio/Haptics.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

namespace game::story {

void HapticsVibrator::Reflect(engine::TypeBuilder<HapticsVibrator>&) {}

void HapticsVibrator::LightVibration() {
    if (engine::World* world = engine::World::Current()) world->System<engine::Haptics>().LightPulse();
}

void HapticsVibrator::MediumVibration() {
    if (engine::World* world = engine::World::Current()) world->System<engine::Haptics>().MediumPulse();
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::HapticsVibrator, "HapticsVibrator")
