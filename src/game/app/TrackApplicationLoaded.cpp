#include "game/app/TrackApplicationLoaded.h"

#include "engine/core/StaticState.h"
#include "game/ads/Orvek.h"

namespace game::app {

bool TrackApplicationLoaded::alreadyTracked = false;

namespace {
[[maybe_unused]] const bool registered =
    engine::StaticState::OnReset([] { TrackApplicationLoaded::alreadyTracked = false; });
}

void TrackApplicationLoaded::Track() {
    if (alreadyTracked) return;
    alreadyTracked = true;
    ads::Orvek::trackApplicationLoaded();
}

}  // namespace game::app
