/*
 * Polls the gift timer in Update and writes the time left into a text. displayedSeconds holds the
 * last value drawn and starts at the lowest int64_t, so the first update draws even when zero
 * seconds are left.
 */
#include "game/gifts/GiftCountdown.h"

#include <fmt/format.h>

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "game/gifts/IDailyGiftManager.h"

namespace game::album {

void GiftCountdown::Reflect(engine::TypeBuilder<GiftCountdown>& t) { t.Field("m_text", &GiftCountdown::m_text); }

void GiftCountdown::Inject(engine::Container& container) { giftManager = container.Resolve<IDailyGiftManager>(); }

std::string GiftCountdown::Format(engine::TimeSpan remaining) {
    // Tested on ticks, because half a second below zero would truncate to 0 seconds and read as
    // "00:00".
    if (remaining.ticks < 0) return "";
    const int64_t seconds = remaining.ticks / engine::TimeSpan::TicksPerSecond;
    // For 93784 seconds (one day, 2 h, 3 min, 4 s): hours 26 % 24 = 2, minutes 1563 % 60 = 3, secs
    // 4, shown as "02:03:04".
    const int64_t hours = (seconds / 3600) % 24, minutes = (seconds / 60) % 60, secs = seconds % 60;
    if (hours == 0) return fmt::format("{:02}:{:02}", minutes, secs);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

void GiftCountdown::Update() {
    engine::Text* text = m_text.Get();
    if (!text || !giftManager) return;
    const engine::TimeSpan remaining = giftManager->GiftTimer().GetRemainingTime();
    // Truncated toward zero, as the text shows it.
    const int64_t seconds = remaining.ticks / engine::TimeSpan::TicksPerSecond;
    if (seconds == displayedSeconds) return;
    text->SetText(Format(remaining));
    displayedSeconds = seconds;
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::GiftCountdown, "GiftCountdown")
