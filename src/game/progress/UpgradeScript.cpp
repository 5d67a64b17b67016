/*
 * Adapts a player's saved progress to the running version. A new install turns page tracking on,
 * while both kinds of upgrade turn it off. OnUpgrade also unlocks content recorded under older
 * keys and then opens gifts for pages already seen.
 */
#include "game/progress/UpgradeScript.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/OrvekAnalytics.h"
#include "game/album/Book.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/LevelID.h"

namespace game::progress {

UpgradeScript::UpgradeScript(std::shared_ptr<IStoreUserProgress> userProgress_, std::shared_ptr<album::Book> book_)
    : userProgress(std::move(userProgress_)), book(std::move(book_)) {}

bool UpgradeScript::FindPlayerTrace() { return engine::Prefs::HasKey(LastUnlockedLevel_Key); }

void UpgradeScript::OnCreate(VersionCode to) {
    engine::Log::Info("UpgradeScript", "Creating with version {0}", to.ToString());
    ads::OrvekAnalytics::SetCanTrackPages(true);
}

void UpgradeScript::OnAncientUpgrade(VersionCode to) {
    engine::Log::Info("UpgradeScript", "Upgrade from ancient to {0}", to.ToString());
    ads::OrvekAnalytics::SetCanTrackPages(false);
}

void UpgradeScript::OnUpgrade(VersionCode from, VersionCode to) {
    engine::Log::Info("UpgradeScript", "Upgrade from {0} to {1}", from.ToString(), to.ToString());
    ads::OrvekAnalytics::SetCanTrackPages(false);
    // The checks build on each other: coming from 1.0.2 runs both unlocks, from 1.1.0 only the
    // second. The gift step has no version check and runs at each OnUpgrade.
    if (from < VersionCode::For(1, 0, 3)) {
        int32_t last = engine::Prefs::GetInt(LastUnlockedLevel_Key, 0);
        userProgress->Unlock(app::LevelID(app::Story::TovikStory, last));
    }
    if (from < VersionCode::For(1, 1, 5) && engine::Prefs::HasKey(LegacyPageUnlocked_Key))
        userProgress->Unlock(PageID(6));
    SaveUnlockedPagesAsGifts();
}

void UpgradeScript::SaveUnlockedPagesAsGifts() {
    int32_t seen = userProgress->LastSeenPagesCount();
    // The maximum value would otherwise open every free page.
    if (seen == 0 || seen == std::numeric_limits<int32_t>::max()) return;
    auto free = book->GetFreePageIDs();
    // A negative count becomes 0 before the cast, which would turn it into a huge size. With 3
    // pages seen and 5 free ones, the first 3 are opened.
    size_t count = std::min(free.size(), static_cast<size_t>(std::max(seen, 0)));
    for (size_t i = 0; i < count; ++i) userProgress->OpenGift(free[i]);
}

}  // namespace game::progress
