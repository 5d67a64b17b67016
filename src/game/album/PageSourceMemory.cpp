#include "game/album/PageSourceMemory.h"

#include <algorithm>

#include "game/contracts/IStoreUserProgress.h"

namespace game::album {

bool PageSourceMemory::Memory::Contains(PageID id) const {
    const auto& opened = userProgress->OpenedGifts();
    return std::find(opened.begin(), opened.end(), id) != opened.end();
}

void PageSourceMemory::Memory::Remember(PageID id) { userProgress->OpenGift(id); }

bool PageSourceMemory::IsUnlocked(PageID id) {
    const bool remembered = memory.Contains(id);
    // The real source is always asked, so that it sees every question.
    const bool open = source->IsUnlocked(id);
    if (open && !remembered) {
        memory.Remember(id);
        return true;
    }
    return remembered || open;
}

}  // namespace game::album
