/*
 * Keeps the painted state of a page's regions in step with the album's memory and counts what is
 * left per palette group. SetTarget loads the stored states and builds lookup maps from them;
 * TrackPaint then marks a region, saves, lowers its group's count and raises the completion
 * events. Colors lead to region and group indices through FindApproximate. A page must be set
 * before painting or asking about colors.
 */
#include "game/coloring/play/ProgressTracker.h"

#include <string>

#include "engine/base/Log.h"

namespace game::coloring {

// The data must not be null, because Load reads the page's regions right away. Page and id are set
// first, as Load uses both.
void ProgressTracker::SetTarget(album::PageID id, std::shared_ptr<const PageData> data) {
    page_ = std::move(data);
    pageID_ = id;
    Load();
}

void ProgressTracker::Load() {
    progress_ = memory_->Load(pageID_);
    // A stored text of another length than the page (an older page, a damaged
    // store) is read as far as it goes; the missing regions count as clean and
    // the next save writes the text for the whole page.
    const int blobCount = int(page_->AllBlobColors().size());
    if (progress_.Count() != blobCount) {
        engine::Log::Warning("ProgressTracker", "stored progress of page {} has {} states for {} regions; reading what is there",
                             pageID_.ToString(), progress_.Count(), blobCount);
        // With 3 states for 5 regions, two clean states are appended. A longer text is kept whole;
        // its surplus states have no region index pointing at them.
        if (progress_.Count() < blobCount)
            progress_ = album::PageProgress(std::string_view(
                progress_.ToString() + std::string(size_t(blobCount - progress_.Count()), album::PageProgress::Clean)));
    }
    RecalculateMaps();
}

void ProgressTracker::Save() { memory_->Save(pageID_, progress_); }

void ProgressTracker::Clear() {
    blobsLeft_.clear();
    blobToBlobGroup_.clear();
    blobIndices_.clear();
}

bool ProgressTracker::IsCleanAt(int32_t index) const { return index >= progress_.Count() || !progress_[index]; }

// Clearing comes first because the color maps are only appended to. blobIndices_ must be complete
// before the palette loop, which looks up every blob in it and throws when a mask color has no
// close match.
void ProgressTracker::RecalculateMaps() {
    Clear();
    int32_t counter = 0;
    for (const engine::Color& color : page_->AllBlobColors()) blobIndices_.emplace_back(color, counter++);
    const auto& palette = page_->Palette();
    for (int g = 0; g < int(palette.size()); ++g) {
        int32_t clean = 0;
        for (const Blob& blob : palette[size_t(g)].Blobs())
            if (IsCleanAt(FindApproximate(blobIndices_, blob.MaskColor()))) ++clean;
        // Only groups with clean regions get an entry, so an empty map means a completed page.
        // Clean counts of 2, 0 and 1 give entries for groups 0 and 2, and CountCompletedGroups
        // returns 3 - 2 = 1.
        if (clean > 0) blobsLeft_[g] = clean;
        for (const Blob& blob : palette[size_t(g)].Blobs()) blobToBlobGroup_.emplace_back(blob.MaskColor(), g);
    }
}

bool ProgressTracker::IsColored(const engine::Color& color) const {
    return !IsCleanAt(FindApproximate(blobIndices_, color));
}

void ProgressTracker::TrackPaint(const engine::Color& color) {
    // An unknown color throws here, before anything is changed or saved.
    progress_.SetState(FindApproximate(blobIndices_, color), true);
    Save();
    const int group = FindApproximate(blobToBlobGroup_, color);
    auto it = blobsLeft_.find(group);
    if (it == blobsLeft_.end()) return;  // the region was painted already
    if (--it->second > 0) return;
    // Erased before the event, so that a listener asking for this group's remaining regions
    // already gets 0.
    blobsLeft_.erase(it);
    GroupCompleted.Raise(page_->Palette()[size_t(group)]);
    if (blobsLeft_.empty()) PageCompleted.Raise();
}

int ProgressTracker::GroupIndex(const BlobGroup& group) const {
    const auto& palette = page_->Palette();
    for (size_t i = 0; i < palette.size(); ++i)
        if (&palette[i] == &group) return int(i);
    // A copy of a group: found by its regions.
    for (size_t i = 0; i < palette.size(); ++i)
        if (!group.Blobs().empty() && !palette[i].Blobs().empty() &&
            Utility::Compare(group.Blobs().front().MaskColor(), palette[i].Blobs().front()))
            return int(i);
    // Never a key of blobsLeft_, so a group that isn't on the page has 0 regions left and a
    // completion of 1.
    return -1;
}

const BlobGroup& ProgressTracker::GetFirstNotCompleted() const {
    // Walks the regions in canonical order, then finds the group by exact color equality. A clean
    // region without an exact match is passed over.
    for (const auto& [color, index] : blobIndices_)
        if (IsCleanAt(index))
            for (const auto& [key, group] : blobToBlobGroup_)
                if (key == color) return page_->Palette()[size_t(group)];
    throw engine::InvalidOperationException("Every region of page " + pageID_.ToString() + " is painted.");
}

std::optional<Blob> ProgressTracker::GetFirstNotCompletedBlob() const {
    if (!page_) return std::nullopt;
    for (const BlobGroup& group : page_->Palette())
        if (auto blob = GetFirstNotCompletedBlob(group)) return blob;
    return std::nullopt;
}

std::optional<Blob> ProgressTracker::GetFirstNotCompletedBlob(const BlobGroup& group) const {
    for (const Blob& blob : group.Blobs())
        if (IsClean(blob)) return blob;
    return std::nullopt;
}

float ProgressTracker::GetGroupCompletionPercent(const BlobGroup& group) const {
    const int32_t left = BlobsLeft(group);
    // Also keeps the division below from meeting a group without regions. The result is a fraction
    // from 0 to 1: 2 left of 8 gives 0.75.
    if (left == 0 || group.Blobs().empty()) return 1.0f;
    return 1.0f - float(left) / float(group.Blobs().size());
}

std::vector<engine::Color> ProgressTracker::GetColoredBlobs() const {
    std::vector<engine::Color> colored;
    for (const auto& [color, index] : blobIndices_)
        if (!IsCleanAt(index)) colored.push_back(color);
    return colored;
}

int32_t ProgressTracker::BlobsLeft(const BlobGroup& group) const {
    const auto it = blobsLeft_.find(GroupIndex(group));
    return it == blobsLeft_.end() ? 0 : it->second;
}

int32_t ProgressTracker::CountCompletedGroups() const {
    return int32_t(page_ ? page_->Palette().size() : 0) - int32_t(blobsLeft_.size());
}

void ProgressTracker::ResetProgress() {
    progress_ = album::PageProgress(progress_.Count());
    Save();
    // The maps must be rebuilt because completed groups have lost their entries; without them
    // TrackPaint would return early and raise no completion event. The reset itself raises none.
    RecalculateMaps();
}

}  // namespace game::coloring
