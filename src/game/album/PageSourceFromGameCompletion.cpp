/*
 * Opens the whole book at once on the store's game-completed flag, asked afresh on each call, with
 * reward pages exempt from it.
 */
#include "game/album/PageSourceFromGameCompletion.h"

#include "game/album/Book.h"
#include "game/contracts/IStoreUserProgress.h"

namespace game::album {

bool PageSourceFromGameCompletion::IsUnlocked(PageID id) {
    return userProgress->GameCompleted() || book->GetPageMetadata(id).IsRewarded();
}

bool PageSourceFromGameCompletion::IsRewarded(PageID id) { return book->GetPageMetadata(id).IsRewarded(); }

}  // namespace game::album
