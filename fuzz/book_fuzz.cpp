// book.json: Book::Load, then the queries the album makes of it.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "game/album/Book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        auto book = game::album::Book::Load(fuzz::Write(fuzz::Folder() / "book.json", fuzz::Text(data, size)));
        (void)book->GetFreePageIDs();
        (void)book->RewardPageCount();
        (void)book->CountUnlockedPagesAt(3);
    } catch (const engine::ContentException&) {
    }
    return 0;
}
