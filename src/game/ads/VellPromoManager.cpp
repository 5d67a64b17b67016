/*
 * Show and Hide share one routine handle, so at most one delayed show is waiting. The view itself
 * opens in ShowAfterIdle, once its wait has ended.
 */
#include "game/ads/VellPromoManager.h"

#include "engine/reflect/Reflect.h"
#include "game/contracts/Orvek.h"

namespace game::ads {

void VellPromoManager::Reflect(engine::TypeBuilder<VellPromoManager>& t) {
    t.Method("Show", &VellPromoManager::Show)
        .Method("Hide", &VellPromoManager::Hide)
        .Implements<VellPromoManager>("VellPromoManager");
}

void VellPromoManager::Show() {
    const auto config = Orvek::gameConfig();
    if (config.vellPromoEnabled == 0) return;
    // Without this, two quick calls would leave two waits running, and Hide could stop only the
    // later one.
    StopRoutine(pendingShow);
    pendingShow = StartRoutine(ShowAfterIdle(config.vellPromoIdleTimeSecond));
}

void VellPromoManager::Hide() {
    StopRoutine(pendingShow);
    pendingShow = {};
    Orvek::hideCrossPromo();
}

engine::Routine VellPromoManager::ShowAfterIdle(int seconds) {
    co_await engine::WaitForSeconds(seconds);
    Orvek::showCrossPromo();
}

}  // namespace game::ads

ENGINE_REGISTER_COMPONENT(game::ads::VellPromoManager, "VellPromoManager")
