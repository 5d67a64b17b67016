#pragma once
// Which regions of the page being colored are painted, how many of each color
// are left, and when a color or the whole page is done. Every painted region
// is saved at once through the album's page memory, so a page can be left at
// any moment. Colors are matched approximately (Utility::Compare), in
// canonical blob order, so the earliest close region wins.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "game/album/Memory.h"
#include "game/album/PageProgress.h"
#include "game/coloring/engine/Blob.h"
#include "game/coloring/engine/BlobGroup.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/engine/Utility.h"
#include "game/contracts/PageID.h"

namespace game::coloring {

class ProgressTracker {
public:
    // An ordered color map: entries stay in the order they were added.
    template <typename V>
    using ColorMap = std::vector<std::pair<engine::Color, V>>;

    explicit ProgressTracker(std::shared_ptr<const album::Memory> memory) : memory_(std::move(memory)) {}

    // Raised when the last region of a color is painted, then (for the page's
    // last region) PageCompleted; both after the progress was saved.
    engine::Event<const BlobGroup&> GroupCompleted;
    engine::Event<> PageCompleted;

    // The value of the first entry whose key matches `key` within the color
    // tolerance; fails with a KeyNotFoundException when none does.
    template <typename V>
    static const V& FindApproximate(const ColorMap<V>& map, const engine::Color& key) {
        for (const auto& [color, value] : map)
            if (Utility::Compare(color, key)) return value;
        throw engine::KeyNotFoundException("No region of the page has a color close to the one asked for.");
    }

    void SetTarget(album::PageID id, std::shared_ptr<const PageData> data);
    const std::shared_ptr<const PageData>& Page() const { return page_; }
    album::PageID PageId() const { return pageID_; }

    void TrackPaint(const engine::Color& color);
    bool IsColored(const engine::Color& color) const;
    bool IsClean(const engine::Color& color) const { return !IsColored(color); }
    bool IsClean(const Blob& blob) const { return IsClean(blob.MaskColor()); }

    // The group of the first clean region in canonical blob order; fails on a complete page.
    const BlobGroup& GetFirstNotCompleted() const;
    // The first clean blob in palette order, then blob order.
    std::optional<Blob> GetFirstNotCompletedBlob() const;
    std::optional<Blob> GetFirstNotCompletedBlob(const BlobGroup& group) const;
    float GetGroupCompletionPercent(const BlobGroup& group) const;
    std::vector<engine::Color> GetColoredBlobs() const;
    int32_t BlobsLeft(const BlobGroup& group) const;
    int32_t CountCompletedGroups() const;
    bool IsCompleted() const { return blobsLeft_.empty(); }

    void ResetProgress();
    // Empties the maps; the progress stays.
    void Clear();

    const album::PageProgress& Progress() const { return progress_; }

private:
    void Load();
    void Save();
    void RecalculateMaps();
    bool IsCleanAt(int32_t index) const;
    // The group's position in the palette (groups are named by their place in the page).
    int GroupIndex(const BlobGroup& group) const;

    std::shared_ptr<const album::Memory> memory_;
    std::shared_ptr<const PageData> page_;
    album::PageID pageID_;
    album::PageProgress progress_{0};
    std::map<int, int32_t> blobsLeft_;  // palette index -> clean regions
    ColorMap<int> blobToBlobGroup_;     // mask color -> palette index
    ColorMap<int32_t> blobIndices_;     // mask color -> canonical blob index
};

}  // namespace game::coloring
