/*
 * Answers only the reward question from the book's metadata.
 */
#include "game/album/PageSourceFromNowhere.h"

#include "game/album/Book.h"

namespace game::album {

bool PageSourceFromNowhere::IsRewarded(PageID id) { return book->GetPageMetadata(id).IsRewarded(); }

}  // namespace game::album
