/*
 * Plays out a won level without a real level screen: WinLevel reports to the level listener, pops
 * the screen and then lets RateUsStarter decide about the rating screen.
 */
#include "game/menus/LevelScreenStandIn.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/IScreenManager.h"
#include "game/menus/RateUsStarter.h"

namespace game::menus {

void LevelScreenStandIn::Reflect(engine::TypeBuilder<LevelScreenStandIn>& t) { t.Field("m_rateUs", &LevelScreenStandIn::m_rateUs).Method("WinLevel", &LevelScreenStandIn::WinLevel); }

void LevelScreenStandIn::Inject(engine::Container& container) {
    levelListener = container.Resolve<app::ILevelListener>();
    screenManager = container.Resolve<IScreenManager>();
}

void LevelScreenStandIn::WinLevel() {
    levelListener->OnLevelStarted();
    levelListener->OnLevelFinished(app::Result::MakeCompleted());
    // The callback holds a copy of the reference rather than this, so it does not depend on this
    // component outliving the pop.
    engine::Ref<RateUsStarter> rateUs = m_rateUs;
    screenManager->Pop([rateUs] {
        if (RateUsStarter* starter = rateUs.Get()) starter->TryShowRateUs();
    });
}

}  // namespace game::menus

// The registered name differs from the class name; scenes must use the registered one.
ENGINE_REGISTER_COMPONENT(game::menus::LevelScreenStandIn, "MenusLevelScreenStandIn")
