#pragma once
// Saved page progress in the preferences store, under "PageProgress_{index}".
#include <memory>
#include <string>

#include "game/album/PageProgress.h"
#include "game/contracts/PageID.h"

namespace game::album {

class Book;

class Memory {
public:
    explicit Memory(std::shared_ptr<const Book> book) : book_(std::move(book)) {}

    static std::string Key(PageID id) { return "PageProgress_" + id.ToString(); }

    // The saved progress, or a fresh one of the page's blob count (nothing is stored).
    PageProgress Load(PageID id) const;
    void Save(PageID id, const PageProgress& progress) const;

private:
    std::shared_ptr<const Book> book_;
};

}  // namespace game::album
