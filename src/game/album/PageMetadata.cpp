#include "game/album/PageMetadata.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace game::album {

PageMetadata PageMetadata::FromJson(const nlohmann::json& j, const std::string& source, size_t index) {
    auto fail = [&](const std::string& what) {
        throw engine::ContentException(fmt::format("{}: m_pageMetas[{}] {}", source, index, what));
    };
    if (!j.is_object()) fail("is not an object");
    if (!j.contains("m_assetReference") || !j["m_assetReference"].is_string() ||
        j["m_assetReference"].get<std::string>().empty())
        fail("has no m_assetReference key");
    PageMetadata meta(j["m_assetReference"].get<std::string>());
    auto integer = [&](const char* name, int32_t& out) {
        if (!j.contains(name)) return;
        if (!j[name].is_number_integer()) fail(fmt::format("{} is not an integer", name));
        out = j[name].get<int32_t>();
    };
    integer("m_blobCount", meta.m_blobCount);
    integer("m_unlockLevel", meta.m_unlockLevel);
    if (meta.m_blobCount < 0) fail("m_blobCount is negative");
    if (j.contains("m_rewarded")) {
        if (!j["m_rewarded"].is_boolean()) fail("m_rewarded is not a boolean");
        meta.m_rewarded = j["m_rewarded"].get<bool>();
    }
    return meta;
}

}  // namespace game::album
