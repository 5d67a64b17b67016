/*
 * Deactivates the whole object it sits on, not just this component, when Awake runs.
 */
#include "game/screens/ui/DebugOnly.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::screens::DebugOnly, "DebugOnly")

namespace game::screens {

void DebugOnly::Awake() { GetGameObject()->SetActive(false); }

}  // namespace game::screens
