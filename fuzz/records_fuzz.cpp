// Stored records read back at start, each through the game's own reader: the
// first byte picks the record, the rest is the stored text.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/OrvekAnalytics.h"
#include "game/album/PageProgress.h"
#include "support/FakeLevelLoader.h"
#include "game/app/LevelState.h"
#include "game/progress/TimerSaver.h"
#include "game/progress/UserProgressTracker.h"
#include "game/progress/VersionCode.h"

namespace {

using namespace game;

void Timers(std::string_view text) {
    engine::Prefs::SetString(progress::TimerSaver::TimersValue_Key, text);
    auto timers = std::make_shared<progress::TimerMap>();
    progress::TimerSaver(timers).Load();
    progress::TimerSaver(timers).Save();
}

void Gifts(std::string_view text) {
    // What UserProgressTracker::Awake does with the stored gifts.
    using Data = progress::UserProgressTracker::GiftsSaveData;
    auto data = engine::JsonUtility::FromJsonOr<Data>(text, Data{}, "UserProgressTracker");
    (void)engine::JsonUtility::ToJson(data);
}

void TrackedPages(std::string_view text) {
    engine::Prefs::SetString(ads::OrvekAnalytics::TrackedPages_Key, text);
    auto state = std::make_shared<app::LevelState>(std::make_shared<testing_support::FakeLevelLoader>());
    ads::OrvekAnalytics analytics(state);
}

void Progress(std::string_view text) {
    album::PageProgress progress(text);
    (void)progress.IsFinished();
    (void)progress.IsUntouched();
    for (int i = 0; i < progress.Count(); ++i) progress.SetState(i, !progress[i]);
}

void Version(std::string_view text) {
    auto version = progress::VersionCode::Parse(text);
    (void)(version == progress::VersionCode::Parse(version.ToString()));
    (void)(version < progress::VersionCode::Parse("1.1.5"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // The store is the world's: one world lives for the whole run (never
    // destroyed, so it stays reachable and is not a leak).
    static const bool opened = [] {
        new engine::World();
        engine::Prefs::Open(fuzz::Folder() / "prefs");
        return true;
    }();
    (void)opened;
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    try {
        switch (data[0] % 5) {
            case 0: Timers(text); break;
            case 1: Gifts(text); break;
            case 2: TrackedPages(text); break;
            case 3: Progress(text); break;
            default: Version(text); break;
        }
    } catch (const engine::ContentException&) {
    }
    return 0;
}
