/*
 * Chooses a page that has not been given yet from the start of the book's free pages. Both the
 * check and the draw go through GetGiftPages, which reads the progress afresh, so a page stored as
 * opened drops out of the next draw. Drawing stores nothing; the caller has to record the page.
 */
#include "game/gifts/GiftGenerator.h"

#include <algorithm>
#include <climits>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"

namespace game::album {

GiftGenerator::GiftGenerator(std::shared_ptr<const Book> book, std::shared_ptr<progress::IStoreUserProgress> userProgress,
                             std::shared_ptr<const DailyGiftsConfig> config)
    : book(std::move(book)), userProgress(std::move(userProgress)), config(std::move(config)) {}

std::vector<PageID> GiftGenerator::GetGiftPages(int count) const {
    std::vector<PageID> pages;
    const auto free = book->GetFreePageIDs();
    // The count limits the pages looked at, not those returned: with a count of 4 and two of the
    // first four given, two come back.
    for (size_t i = 0; i < free.size() && int(i) < count; ++i)
        if (NotGifted(free[i])) pages.push_back(free[i]);
    return pages;
}

bool GiftGenerator::CanGenerate() const { return !GetGiftPages(INT_MAX).empty(); }

PageID GiftGenerator::Generate(int index) const {
    auto candidates = GetGiftPages(config->GetGiftConfig(index).MaxPage());
    if (candidates.empty()) candidates = GetGiftPages(INT_MAX);
    if (candidates.empty()) throw engine::InvalidOperationException("GiftGenerator: every page has been given");
    return candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
}

bool GiftGenerator::NotGifted(PageID id) const {
    const auto& opened = userProgress->OpenedGifts();
    return std::find(opened.begin(), opened.end(), id) == opened.end();
}

}  // namespace game::album
