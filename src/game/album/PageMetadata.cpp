/*
 * Turns one JSON entry of the book's page list into a PageMetadata, checking the required
 * reference key first and leaving m_rewarded at its default when absent.
 */
#include "game/album/PageMetadata.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/json/JsonRead.h"

namespace game::album {

PageMetadata PageMetadata::FromJson(const nlohmann::json& j, const std::string& source, size_t index) {
    // Always throws, so the code after a failed check may rely on what was checked.
    auto fail = [&](const std::string& what) {
        throw engine::ContentException(fmt::format("{}: m_pageMetas[{}] {}", source, index, what));
    };
    if (!j.is_object()) fail("is not an object");
    // The order matters: operator[] on a const json needs the key to exist, and get<std::string>()
    // on a non-string would throw the library's own error, without source or index.
    if (!j.contains("m_assetReference") || !j["m_assetReference"].is_string() ||
        j["m_assetReference"].get<std::string>().empty())
        fail("has no m_assetReference key");
    PageMetadata meta(j["m_assetReference"].get<std::string>());
    const std::string where = fmt::format("{}: m_pageMetas[{}]", source, index);
    // Each blob has its own 24-bit mask color, so no page has more; a fresh
    // progress allocates one character per blob.
    constexpr int64_t kMaxBlobs = int64_t(1) << 24;
    // A count within 0 to 16777216 fits int32_t, so the cast keeps its value.
    meta.m_blobCount = int32_t(engine::JsonRead::ReadIntOr(j, "m_blobCount", meta.m_blobCount, 0, kMaxBlobs, where));
    meta.m_unlockLevel = int32_t(engine::JsonRead::ReadIntOr(j, "m_unlockLevel", meta.m_unlockLevel, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max(), where));
    if (j.contains("m_rewarded")) {
        if (!j["m_rewarded"].is_boolean()) fail("m_rewarded is not a boolean");
        meta.m_rewarded = j["m_rewarded"].get<bool>();
    }
    return meta;
}

}  // namespace game::album
