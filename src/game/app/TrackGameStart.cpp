/*
 * Triggers the application-loaded report from a scene component's Awake; Track itself drops a
 * repeat within the same World.
 */
#include "game/app/TrackGameStart.h"

#include "engine/reflect/Reflect.h"
#include "game/app/TrackApplicationLoaded.h"

namespace game::app {

void TrackGameStart::Reflect(engine::TypeBuilder<TrackGameStart>&) {}

void TrackGameStart::Awake() { TrackApplicationLoaded::Track(); }

}  // namespace game::app

ENGINE_REGISTER_COMPONENT(game::app::TrackGameStart, "TrackGameStart")
