#pragma once
// Album mode "after the game is completed": every page opens once the player
// has finished the game; reward pages count as open from the start.
#include <memory>

#include "game/album/IPageSource.h"

namespace game::progress {
class IStoreUserProgress;
}

namespace game::album {

class Book;

class PageSourceFromGameCompletion : public IPageSource {
public:
    PageSourceFromGameCompletion(std::shared_ptr<const Book> book,
                                 std::shared_ptr<progress::IStoreUserProgress> userProgress)
        : book(std::move(book)), userProgress(std::move(userProgress)) {}

    bool IsUnlocked(PageID id) override;
    bool IsRewarded(PageID id) override;
    std::string GetUnlockText(PageID) override { return {}; }

private:
    std::shared_ptr<const Book> book;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
};

}  // namespace game::album
