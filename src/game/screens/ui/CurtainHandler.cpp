#include "game/screens/ui/CurtainHandler.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::screens::CurtainHandler, "CurtainHandler")

namespace game::screens {

void CurtainHandler::Reflect(engine::TypeBuilder<CurtainHandler>& t) { t.Method("SetCurtain", &CurtainHandler::SetCurtain); }

// The dimmer is a service of the main scene; a scene shown without it (a test
// bench, the gallery) still loads.
void CurtainHandler::Inject(engine::Container& container) { screenDimmer = container.TryResolve<story::IDimScreen>(); }

void CurtainHandler::SetCurtain(bool state) {
    if (!screenDimmer) {
        engine::Log::Warning("CurtainHandler", "'{}': no IDimScreen, the curtain stays as it is", GetGameObject()->Name());
        return;
    }
    screenDimmer->Curtain(state, nullptr);
}

}  // namespace game::screens
