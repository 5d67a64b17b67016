#pragma once
// Wraps a page source so that a page once reported open stays open, whatever
// the mode or the player's progress says later. It remembers through the
// opened-gift list of the progress store, the same list daily gifts add to.
#include <memory>

#include "game/album/IPageSource.h"

namespace game::progress {
class IStoreUserProgress;
}

namespace game::album {

class PageSourceMemory : public IPageSource {
public:
    // The opened-gift list seen as the set of remembered pages.
    class Memory {
    public:
        explicit Memory(std::shared_ptr<progress::IStoreUserProgress> userProgress)
            : userProgress(std::move(userProgress)) {}
        bool Contains(PageID id) const;
        void Remember(PageID id);

    private:
        std::shared_ptr<progress::IStoreUserProgress> userProgress;
    };

    PageSourceMemory(std::shared_ptr<IPageSource> source, std::shared_ptr<progress::IStoreUserProgress> userProgress)
        : source(std::move(source)), memory(std::move(userProgress)) {}

    bool IsUnlocked(PageID id) override;
    bool IsRewarded(PageID id) override { return source->IsRewarded(id); }
    std::string GetUnlockText(PageID id) override { return source->GetUnlockText(id); }

private:
    std::shared_ptr<IPageSource> source;
    Memory memory;
};

}  // namespace game::album
