/*
 * Asks the publishing SDK whether a rating prompt is due and, if so, pushes the screen named by
 * m_rateUsScreen.
 */
#include "game/menus/RateUsStarter.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/ScreenReference.h"

namespace game::menus {

void RateUsStarter::Reflect(engine::TypeBuilder<RateUsStarter>& t) {
    t.Field("m_rateUsScreen", &RateUsStarter::m_rateUsScreen).Method("TryShowRateUs", &RateUsStarter::TryShowRateUs);
}

void RateUsStarter::Inject(engine::Container& container) { screenReferences = container.Resolve<IScreenReferences>(); }

bool RateUsStarter::TryShowRateUs() {
    // The SDK's refusal ends the call before the screen reference is looked up, so m_rateUsScreen
    // matters only when a prompt is due.
    if (!ads::Orvek::showCustomRateAppPopup(0)) return false;
    screenReferences->Get(m_rateUsScreen)->Push(nullptr, nullptr);
    return true;
}

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::RateUsStarter, "RateUsStarter")
