/*
 * Counts overlapping speed-up requests on this component and sets the engine's time scale from the
 * count.
 */
#include "game/screens/ui/FastForward.h"

#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_COMPONENT(game::screens::FastForward, "FastForward")

namespace game::screens {

void FastForward::Reflect(engine::TypeBuilder<FastForward>& t) {
    t.Method("Faster", &FastForward::Faster).Method("Slower", &FastForward::Slower);
}

void FastForward::Faster() {
    ++requests;
    engine::Time::SetTimeScale(FastScale);
}

void FastForward::Slower() {
    --requests;
    // After two Faster calls, the first Slower leaves one request and the speed stays up; the
    // second reaches 0 and restores 1.
    if (requests <= 0) engine::Time::SetTimeScale(1.0f);
}

}  // namespace game::screens
