/*
 * Reflects HapticVibrationController as its base, which carries the pulse methods over without
 * listing them again, and takes the player's settings from the container.
 */
#include "game/story/presentation/characters/Vibrator.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::story::Vibrator, "Vibrator")

namespace game::story {

void Vibrator::Reflect(engine::TypeBuilder<Vibrator>& t) { t.Base<HapticVibrationController>(); }

void Vibrator::Inject(engine::Container& container) { settings = container.Resolve<progress::IUserSettings>(); }

}  // namespace game::story
