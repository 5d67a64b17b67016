#pragma once
// Draws the page of the next gift: a random non-reward page among the first
// ones of the book that has not been given yet.
#include <memory>
#include <vector>

#include "game/album/Book.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/gifts/DailyGiftsConfig.h"

namespace game::album {

class GiftGenerator {
public:
    GiftGenerator(std::shared_ptr<const Book> book, std::shared_ptr<progress::IStoreUserProgress> userProgress,
                  std::shared_ptr<const DailyGiftsConfig> config);

    // The first `count` non-reward pages, without the ones already given; order kept.
    std::vector<PageID> GetGiftPages(int count) const;
    // Some non-reward page of the whole book is still to give.
    bool CanGenerate() const;
    // A page drawn uniformly from GetGiftPages(MaxPage of entry `index`). When
    // that range is used up while pages beyond it remain, the draw takes all
    // the pages still to give. Fails with an InvalidOperationException when
    // every non-reward page has been given.
    PageID Generate(int index) const;
    bool NotGifted(PageID id) const;

private:
    std::shared_ptr<const Book> book;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<const DailyGiftsConfig> config;
};

}  // namespace game::album
