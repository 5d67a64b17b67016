#pragma once
// One page of the book: where its coloring data loads from, its blob count,
// the story level after which it unlocks and whether it is a reward page.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/album/AssetReference.h"

namespace game::album {

struct PageMetadata {
    // --- asset data ---
    // Shared by copies of the entry, as the reference (and the load it may hold) is one object.
    std::shared_ptr<AssetReference> m_assetReference = std::make_shared<AssetReference>();
    int32_t m_blobCount = 0;
    int32_t m_unlockLevel = 0;
    bool m_rewarded = false;

    PageMetadata() = default;
    explicit PageMetadata(std::string assetGuid) : m_assetReference(std::make_shared<AssetReference>(std::move(assetGuid))) {}

    AssetReference& PageReference() const { return *m_assetReference; }
    int32_t BlobCount() const { return m_blobCount; }
    int32_t UnlockedAfter() const { return m_unlockLevel; }
    bool IsRewarded() const { return m_rewarded; }

    // {"m_assetReference": KEY, "m_blobCount": N, "m_unlockLevel": N, "m_rewarded": B};
    // `source` and `index` name the entry in errors.
    static PageMetadata FromJson(const nlohmann::json& json, const std::string& source, size_t index);
};

}  // namespace game::album
