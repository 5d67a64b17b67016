/*
 * Waits for the remote configuration, pushes the album screen with a request, then stores how many
 * pages are unlocked now. Injection has to come before Start, since the routine uses all three
 * services.
 */
#include "game/album/AlbumLauncher.h"

#include <limits>

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/album/Book.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/ScreenReference.h"

namespace game::album {

void AlbumLauncher::Reflect(engine::TypeBuilder<AlbumLauncher>& t) {
    t.Field("m_albumScreen", &AlbumLauncher::m_albumScreen);
}

void AlbumLauncher::Inject(engine::Container& container) {
    screenReferences = container.Resolve<IScreenReferences>();
    userProgress = container.Resolve<progress::IStoreUserProgress>();
    book = container.Resolve<Book>();
}

void AlbumLauncher::Start() { StartRoutine(Launch()); }

engine::Routine AlbumLauncher::Launch() {
    // The album reads the remote album mode when it is made: wait for the configuration.
    co_await engine::WaitUntil([] { return ads::Orvek::isInitialized(); });
    auto request = std::make_shared<AlbumRequest>();
    // With daily gifts on, the limit is the largest int32_t, so no page lies beyond it and none
    // shakes.
    request->ShakePagesAfter =
        ads::Orvek::gameConfig().DailyGifts() ? std::numeric_limits<int32_t>::max() : userProgress->LastSeenPagesCount();
    screenReferences->Get(m_albumScreen)->Push(request, nullptr);
    // Comes after the request has taken the old count; the other way round, newly unlocked pages
    // would already pass as seen.
    userProgress->SetLastSeenPagesCount(book->CountUnlockedPagesAt(userProgress->GetLastUnlocked(app::Story::None).Index()));
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::AlbumLauncher, "AlbumLauncher")
