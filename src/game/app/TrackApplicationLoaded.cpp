#include "game/app/TrackApplicationLoaded.h"

#include "engine/base/StaticState.h"
#include "game/contracts/Orvek.h"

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
