#pragma once
// Makes the page source of the album mode that the remote configuration names.
#include <memory>

#include "game/album/IPageSource.h"
#include "game/contracts/AlbumUnlock.h"

namespace game::progress {
class IStoreUserProgress;
}

namespace game::album {

class Book;

class PageSourceFactory {
public:
    PageSourceFactory() = delete;

    // The source of the configuration's AlbumUnlock, read now.
    static std::shared_ptr<IPageSource> MakeRealSource(std::shared_ptr<const Book> book,
                                                       std::shared_ptr<progress::IStoreUserProgress> userProgress);
    // Fails with an ArgumentOutOfRangeException for a value outside AlbumUnlock.
    static std::shared_ptr<IPageSource> MakeRealSource(std::shared_ptr<const Book> book,
                                                       std::shared_ptr<progress::IStoreUserProgress> userProgress,
                                                       progress::AlbumUnlock mode);
    static std::shared_ptr<IPageSource> MakeSourceMemory(std::shared_ptr<IPageSource> pageSource,
                                                         std::shared_ptr<progress::IStoreUserProgress> userProgress);
    // What the album uses: the real source, remembered.
    static std::shared_ptr<IPageSource> MakePageSource(std::shared_ptr<const Book> book,
                                                       std::shared_ptr<progress::IStoreUserProgress> userProgress);
};

}  // namespace game::album
