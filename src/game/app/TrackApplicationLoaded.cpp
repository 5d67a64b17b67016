/*
 * Sends the application-loaded report and marks it as sent in the current World's Tracked state.
 */
#include "game/app/TrackApplicationLoaded.h"

#include "engine/core/WorldState.h"
#include "game/contracts/Orvek.h"

namespace game::app {

namespace {
struct Tracked {
    bool done = false;
};
}  // namespace

void TrackApplicationLoaded::Track() {
    Tracked* tracked = engine::CurrentWorldState<Tracked>();
    if (tracked && tracked->done) return;
    // Set before the call, so a nested Track stays silent.
    if (tracked) tracked->done = true;
    ads::Orvek::trackApplicationLoaded();
}

}  // namespace game::app
