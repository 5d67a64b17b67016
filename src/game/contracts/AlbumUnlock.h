#pragma once
// How album pages unlock, derived from the remote configuration.
#include <cstdint>

namespace game::progress {

enum class AlbumUnlock : int32_t { NotAvailable = 0, ByLevels = 1, ByDailyGifts = 2, ByGameCompletion = 3 };

}  // namespace game::progress
