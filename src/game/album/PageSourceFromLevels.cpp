/*
 * Compares the player's last unlocked level with each page's own threshold, reading the store on
 * every call.
 */
#include "game/album/PageSourceFromLevels.h"

#include "game/album/Book.h"
#include "game/contracts/IStoreUserProgress.h"

namespace game::album {

bool PageSourceFromLevels::IsUnlocked(PageID id) {
    const PageMetadata& meta = book->GetPageMetadata(id);
    const int lastUnlocked = userProgress->GetLastUnlocked(app::Story::None).Index();
    // The threshold is inclusive: a page with unlock level 5 opens at index 5, not at 4.
    return lastUnlocked >= meta.UnlockedAfter() || meta.IsRewarded();
}

bool PageSourceFromLevels::IsRewarded(PageID id) { return book->GetPageMetadata(id).IsRewarded(); }

std::string PageSourceFromLevels::GetUnlockText(PageID id) {
    return "LEVEL " + std::to_string(book->GetPageMetadata(id).UnlockedAfter());
}

}  // namespace game::album
