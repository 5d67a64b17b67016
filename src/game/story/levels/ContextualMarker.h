#pragma once
// A marker that needs the object its track is bound to (a speech bubble's
// skeleton, a snapshot's animation). The level player sets Context when a
// timeline starts to play; it is never authored.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/timeline/Marker.h"

namespace game::story {

struct ContextualMarker : engine::Marker {
    engine::Ref<engine::Object> Context;
    static void Reflect(engine::TypeBuilder<ContextualMarker>& t);
};

}  // namespace game::story
