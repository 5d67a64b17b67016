/*
 * Keeps the chosen game speed apart from the engine's time scale, so that freezing on lost focus,
 * which sets the engine's scale to 0, does not forget it.
 */
#include "game/app/ApplicationManager.h"

#include "engine/base/StaticState.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace game::app {

float ApplicationManager::TimeScale = 1.0f;

namespace {
// A static outlives the world; the reset hook puts the speed back to 1 so that it does not carry
// over.
[[maybe_unused]] const bool registered = engine::StaticState::OnReset([] { ApplicationManager::TimeScale = 1.0f; });
}

void ApplicationManager::Init() {
    if (engine::World* world = engine::World::Current())
        world->FocusChanged.Subscribe([](bool active) { OnFocusChanged(active); });
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(TimeScale);
}

float ApplicationManager::GameSpeed() { return TimeScale; }

void ApplicationManager::SetGameSpeed(float speed) {
    TimeScale = speed;
    engine::Time::SetTimeScale(TimeScale);
}

void ApplicationManager::OnFocusChanged(bool active) { engine::Time::SetTimeScale(active ? TimeScale : 0.0f); }

}  // namespace game::app
