#pragma once
// The source of the modes in which nothing but the remembered pages opens:
// no album, or pages handed out only as daily gifts.
#include <memory>

#include "game/album/IPageSource.h"

namespace game::album {

class Book;

class PageSourceFromNowhere : public IPageSource {
public:
    explicit PageSourceFromNowhere(std::shared_ptr<const Book> book) : book(std::move(book)) {}

    bool IsUnlocked(PageID) override { return false; }
    bool IsRewarded(PageID id) override;
    std::string GetUnlockText(PageID) override { return {}; }

private:
    std::shared_ptr<const Book> book;
};

}  // namespace game::album
