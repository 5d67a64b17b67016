/*
 * Switches the camera object off when a level loads and back on when it unloads, through two
 * subscriptions made in Start to the level state from Inject.
 */
#include "game/screens/ui/MainCameraSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::screens::MainCameraSwitcher, "MainCameraSwitcher")

namespace game::screens {

void MainCameraSwitcher::Reflect(engine::TypeBuilder<MainCameraSwitcher>& t) { t.Field("m_cameraObject", &MainCameraSwitcher::m_cameraObject); }

void MainCameraSwitcher::Inject(engine::Container& container) { levelState = container.Resolve<app::ILevelState>(); }

void MainCameraSwitcher::Start() {
    if (!levelState) return;
    // Kept in members, since a local subscription would end with Start. The camera reference is
    // looked up anew at each event, so a camera that is gone is skipped.
    loaded = {levelState->LevelLoaded(), [this] {
                  if (engine::GameObject* camera = m_cameraObject.Get()) camera->SetActive(false);
              }};
    unloaded = {levelState->LevelUnloaded(), [this] {
                    if (engine::GameObject* camera = m_cameraObject.Get()) camera->SetActive(true);
                }};
}

}  // namespace game::screens
