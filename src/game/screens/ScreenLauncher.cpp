/*
 * Looks up the screen reference named in the scene data and pushes it.
 */
#include "game/screens/ScreenLauncher.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

namespace game::screens {

void ScreenLauncher::Reflect(engine::TypeBuilder<ScreenLauncher>& t) {
    // Registers Launch by name so that scene events can call it.
    t.Field("m_startScreen", &ScreenLauncher::m_startScreen).Method("Launch", &ScreenLauncher::Launch);
}

void ScreenLauncher::Inject(engine::Container& container) {
    screenReferences = container.Resolve<IScreenReferences>();
}

// Needs Inject to have run. The push carries neither a request nor a callback.
void ScreenLauncher::Launch() { screenReferences->Get(m_startScreen)->Push(nullptr, nullptr); }

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::ScreenLauncher, "ScreenLauncher")
