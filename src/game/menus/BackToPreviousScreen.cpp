/*
 * Removes the top screen from the shared screen stack when the scene calls Back by its reflected
 * name.
 */
#include "game/menus/BackToPreviousScreen.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/IScreenManager.h"

namespace game::menus {

void BackToPreviousScreen::Reflect(engine::TypeBuilder<BackToPreviousScreen>& t) { t.Method("Back", &BackToPreviousScreen::Back); }

void BackToPreviousScreen::Inject(engine::Container& container) { screenManager = container.Resolve<IScreenManager>(); }

// The null argument is the callback slot: nothing needs to run after this pop.
void BackToPreviousScreen::Back() { screenManager->Pop(nullptr); }

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::BackToPreviousScreen, "BackToPreviousScreen")
