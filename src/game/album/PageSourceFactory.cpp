/*
 * Chooses the page source for an album mode and wraps it in the memory that keeps opened pages
 * open. MakePageSource joins the two steps: the mode is read from the configuration once, when the
 * source is made, so a later change of mode needs a new source.
 */
#include "game/album/PageSourceFactory.h"

#include "engine/base/Exceptions.h"
#include "game/album/PageSourceFromGameCompletion.h"
#include "game/album/PageSourceFromLevels.h"
#include "game/album/PageSourceFromNowhere.h"
#include "game/album/PageSourceMemory.h"
#include "game/contracts/Orvek.h"

namespace game::album {

using progress::AlbumUnlock;

std::shared_ptr<IPageSource> PageSourceFactory::MakeRealSource(
    std::shared_ptr<const Book> book, std::shared_ptr<progress::IStoreUserProgress> userProgress) {
    return MakeRealSource(std::move(book), std::move(userProgress), ads::Orvek::gameConfig().AlbumUnlock());
}

std::shared_ptr<IPageSource> PageSourceFactory::MakeRealSource(
    std::shared_ptr<const Book> book, std::shared_ptr<progress::IStoreUserProgress> userProgress, AlbumUnlock mode) {
    // There is no default case, so a number outside the enum, such as one cast from a bad setting,
    // falls through to the throw below.
    switch (mode) {
        // Both modes open no page by themselves; they differ only in what else adds to the
        // opened-gift list.
        case AlbumUnlock::NotAvailable:
        case AlbumUnlock::ByDailyGifts:
            return std::make_shared<PageSourceFromNowhere>(std::move(book));
        case AlbumUnlock::ByLevels:
            return std::make_shared<PageSourceFromLevels>(std::move(book), std::move(userProgress));
        case AlbumUnlock::ByGameCompletion:
            return std::make_shared<PageSourceFromGameCompletion>(std::move(book), std::move(userProgress));
    }
    throw engine::ArgumentOutOfRangeException("mode", "AlbumUnlock value " + std::to_string(int(mode)) + " is not supported");
}

std::shared_ptr<IPageSource> PageSourceFactory::MakeSourceMemory(
    std::shared_ptr<IPageSource> pageSource, std::shared_ptr<progress::IStoreUserProgress> userProgress) {
    return std::make_shared<PageSourceMemory>(std::move(pageSource), std::move(userProgress));
}

std::shared_ptr<IPageSource> PageSourceFactory::MakePageSource(
    std::shared_ptr<const Book> book, std::shared_ptr<progress::IStoreUserProgress> userProgress) {
    // userProgress is copied, not moved, because the real source and the memory must share one
    // store.
    return MakeSourceMemory(MakeRealSource(std::move(book), userProgress), userProgress);
}

}  // namespace game::album
