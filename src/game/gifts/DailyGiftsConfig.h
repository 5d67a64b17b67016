#pragma once
// The daily-gift schedule: one entry per gift, in order. Entry n is the
// countdown to gift n (minutes) and how far into the book's non-reward pages
// that gift may reach. An asset (content/gifts/daily_gifts.json):
//     {"m_gifts": [{"m_timerMinutes": 5, "m_maxPage": 4}, ...]}
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game::album {

struct GiftConfig {
    int32_t m_timerMinutes = 0;
    int32_t m_maxPage = 0;

    int32_t TimerMinutes() const { return m_timerMinutes; }
    int32_t MaxPage() const { return m_maxPage; }
};

class DailyGiftsConfig {
public:
    static constexpr const char* DefaultKey = "gifts/daily_gifts.json";

    // --- asset data ---
    std::vector<GiftConfig> m_gifts;

    // The entry at `index`, the last one past the end. An empty table fails
    // with an InvalidOperationException (the table needs one entry at least).
    const GiftConfig& GetGiftConfig(int index) const;

    // Fails with a ContentException naming `source` for a table that is not
    // one, is empty, or holds a negative number.
    static std::shared_ptr<DailyGiftsConfig> FromJson(const nlohmann::json& json, const std::string& source);
    static std::shared_ptr<DailyGiftsConfig> Load(const std::filesystem::path& file);
};

}  // namespace game::album
