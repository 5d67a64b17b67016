#pragma once
// Album mode "by levels": a page opens once the player has unlocked the story
// level it names; reward pages count as open from the start (the album asks
// for the advert itself).
#include <memory>

#include "game/album/IPageSource.h"

namespace game::progress {
class IStoreUserProgress;
}

namespace game::album {

class Book;

class PageSourceFromLevels : public IPageSource {
public:
    PageSourceFromLevels(std::shared_ptr<const Book> book, std::shared_ptr<progress::IStoreUserProgress> userProgress)
        : book(std::move(book)), userProgress(std::move(userProgress)) {}

    bool IsUnlocked(PageID id) override;
    bool IsRewarded(PageID id) override;
    // "LEVEL {unlock level}".
    std::string GetUnlockText(PageID id) override;

private:
    std::shared_ptr<const Book> book;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
};

}  // namespace game::album
