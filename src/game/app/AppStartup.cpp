/*
 * Starts the SDK at once and leaves the application manager to the first loaded scene, through a
 * handler that removes itself.
 */
#include "game/app/AppStartup.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/OrvekApp.h"

namespace game::app {

void AppStartup::BeforeFirstScene(engine::World& world) {
    OrvekApp::init();
    // Shared, because the handler needs the token that Subscribe returns only after the handler is
    // made.
    auto token = std::make_shared<engine::EventToken>();
    engine::SceneManager& scenes = world.Scenes();
    *token = scenes.SceneLoaded.Subscribe([token, &scenes](engine::Scene*, engine::LoadSceneMode) {
        scenes.SceneLoaded.Unsubscribe(*token);
        ApplicationManager::Init();
    });
}

}  // namespace game::app
