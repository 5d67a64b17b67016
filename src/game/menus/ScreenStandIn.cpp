/*
 * Closes a placeholder screen by popping the shared screen stack when the scene calls Back.
 */
#include "game/menus/ScreenStandIn.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/IScreenManager.h"

namespace game::menus {

void ScreenStandIn::Reflect(engine::TypeBuilder<ScreenStandIn>& t) { t.Method("Back", &ScreenStandIn::Back); }

void ScreenStandIn::Inject(engine::Container& container) { screenManager = container.Resolve<IScreenManager>(); }

// Pops whichever screen is on top, with no callback to run afterwards.
void ScreenStandIn::Back() { screenManager->Pop(nullptr); }

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::ScreenStandIn, "ScreenStandIn")
