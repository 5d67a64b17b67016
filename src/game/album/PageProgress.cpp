/*
 * Holds a page's blob states as text, with single-blob access going through one bounds check.
 */
#include "game/album/PageProgress.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace game::album {

// A negative count is clamped to 0, as the cast to size_t would make it huge.
PageProgress::PageProgress(int blobCount) : blobStates_(size_t(std::max(0, blobCount)), Clean) {}

void PageProgress::Check(int index) const {
    if (index < 0 || index >= Count()) throw engine::IndexOutOfRangeException();
}

bool PageProgress::operator[](int index) const {
    Check(index);
    return blobStates_[size_t(index)] == Painted;
}

void PageProgress::SetState(int index, bool painted) {
    Check(index);
    blobStates_[size_t(index)] = painted ? Painted : Clean;
}

// With no blobs this and IsUntouched are both true, so the order in which callers ask matters.
bool PageProgress::IsFinished() const {
    return std::all_of(blobStates_.begin(), blobStates_.end(), [](char c) { return c == Painted; });
}

bool PageProgress::IsUntouched() const {
    return std::all_of(blobStates_.begin(), blobStates_.end(), [](char c) { return c == Clean; });
}

}  // namespace game::album
