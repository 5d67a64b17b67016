#pragma once
// Added by the level player to an object bound to a timeline track that
// carries markers: the director delivers those markers to the bound object,
// and this hands them on to the level player.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timeline/INotificationReceiver.h"

namespace game::story {

class LevelPlayer;

class LevelMarkerRelay : public engine::Component, public engine::INotificationReceiver {
public:
    void SetTarget(LevelPlayer* player) { target = player; }
    void OnNotify(engine::PlayableDirector& origin, engine::Marker& marker) override;

private:
    engine::Ref<LevelPlayer> target;
};

}  // namespace game::story
