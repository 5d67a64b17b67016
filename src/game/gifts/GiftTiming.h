#pragma once
// How long the countdown to each gift lasts.
#include <memory>

#include "engine/time/DateTime.h"
#include "game/gifts/DailyGiftsConfig.h"

namespace game::album {

class GiftTiming {
public:
    explicit GiftTiming(std::shared_ptr<const DailyGiftsConfig> config) : config(std::move(config)) {}
    engine::TimeSpan GetUnlockTime(int index) const;

private:
    std::shared_ptr<const DailyGiftsConfig> config;
};

}  // namespace game::album
