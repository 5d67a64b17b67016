/*
 * Keeps page progress as text in the preferences: a stored string comes back unparsed, and a page
 * without one starts clean at the book's blob count.
 */
#include "game/album/Memory.h"

#include "engine/prefs/Prefs.h"
#include "game/album/Book.h"

namespace game::album {

PageProgress Memory::Load(PageID id) const {
    const std::string key = Key(id);
    if (engine::Prefs::HasKey(key)) return PageProgress(std::string_view(engine::Prefs::GetString(key)));
    return PageProgress(book_->GetPageMetadata(id).BlobCount());
}

void Memory::Save(PageID id, const PageProgress& progress) const { engine::Prefs::SetString(Key(id), progress.ToString()); }

}  // namespace game::album
