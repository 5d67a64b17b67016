/*
 * Fetches the upgrade handler on injection and passes it to UpgradeManager in Start, so Inject has
 * to come first; without a handler the check is skipped and the stored version stays unchanged.
 */
#include "game/progress/UpgradeBehaviour.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/progress/IUpgradeHandler.h"
#include "game/progress/UpgradeManager.h"

ENGINE_REGISTER_COMPONENT(game::progress::UpgradeBehaviour, "UpgradeBehaviour")

namespace game::progress {

void UpgradeBehaviour::Reflect(engine::TypeBuilder<UpgradeBehaviour>&) {}

void UpgradeBehaviour::Inject(engine::Container& container) { handler = container.Resolve<IUpgradeHandler>(); }

void UpgradeBehaviour::Start() {
    if (handler) UpgradeManager::CheckAndUpgrade(*handler);
}

}  // namespace game::progress
