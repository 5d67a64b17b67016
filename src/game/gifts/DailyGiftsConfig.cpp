/*
 * Reads the gift table from JSON, checks it and looks entries up. Load parses the file and passes
 * the result to FromJson under the file's label, which starts the error messages thrown there. A
 * table returned by FromJson has at least one entry.
 */
#include "game/gifts/DailyGiftsConfig.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/json/JsonRead.h"
#include "engine/scene/SceneLoader.h"

namespace game::album {

const GiftConfig& DailyGiftsConfig::GetGiftConfig(int index) const {
    if (m_gifts.empty()) throw engine::InvalidOperationException("DailyGiftsConfig: the gift table is empty");
    if (index < 0) throw engine::ArgumentOutOfRangeException("index", std::to_string(index));
    // An index past the end stays on the last entry: with 3 gifts, index 1 gives the second and
    // index 7 gives min(7, 2) = 2, the third. The empty check above also keeps size() - 1 from
    // wrapping round.
    return m_gifts[std::min(size_t(index), m_gifts.size() - 1)];
}

std::shared_ptr<DailyGiftsConfig> DailyGiftsConfig::FromJson(const nlohmann::json& json, const std::string& source) {
    if (!json.is_object() || !json.contains("m_gifts") || !json["m_gifts"].is_array())
        throw engine::ContentException(source + ": expected an object with an array 'm_gifts'");
    auto config = std::make_shared<DailyGiftsConfig>();
    const auto& gifts = json["m_gifts"];
    for (size_t i = 0; i < gifts.size(); ++i) {
        const std::string where = fmt::format("{}: m_gifts[{}]", source, i);
        if (!gifts[i].is_object()) throw engine::ContentException(where + ": expected an object");
        GiftConfig gift;
        // A day is 1440 minutes; a year of countdown is plenty.
        gift.m_timerMinutes = int32_t(engine::JsonRead::ReadInt(gifts[i], "m_timerMinutes", 0, 525600, where));
        // The minimum is 1 because a range of 0 would make the generator look at no page at all
        // and fall back to the whole book.
        gift.m_maxPage = int32_t(engine::JsonRead::ReadInt(gifts[i], "m_maxPage", 1, 1000000, where));
        config->m_gifts.push_back(gift);
    }
    if (config->m_gifts.empty()) throw engine::ContentException(source + ": 'm_gifts' needs one gift at least");
    return config;
}

std::shared_ptr<DailyGiftsConfig> DailyGiftsConfig::Load(const std::filesystem::path& file) {
    const std::string label = engine::SceneLoader::LabelFor(file);
    return FromJson(engine::JsonRead::ParseFile(file, label), label);
}

}  // namespace game::album
