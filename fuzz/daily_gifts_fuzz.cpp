// The daily-gift schedule (content/gifts/daily_gifts.json): DailyGiftsConfig::Load,
// then every entry looked up as the gift manager does.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "game/gifts/DailyGiftsConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        auto config = game::album::DailyGiftsConfig::Load(fuzz::Write(fuzz::Folder() / "gifts/daily_gifts.json", fuzz::Text(data, size)));
        for (int i = 0; i <= int(config->m_gifts.size()); ++i) (void)config->GetGiftConfig(i).TimerMinutes();
    } catch (const engine::ContentException&) {
    }
    return 0;
}
