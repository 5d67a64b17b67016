#pragma once
// What the game-over flow asks of the revive screen: whose revive it is and
// whether it is free (trial period); the screen answers in Revived.
#include "game/contracts/Request.h"
#include "game/contracts/ReviveActor.h"

namespace game::story {

class ReviveRequest : public Request {
public:
    ReviveActor Actor = ReviveActor::Tovik;
    bool IsTrial = false;
    // Set by the revive screen before it resolves: true when the player revived;
    // false when they declined, or the advert was skipped or failed.
    bool Revived = false;
};

}  // namespace game::story
