/*
 * Answers what the player has unlocked, seen and opened, and writes changes straight to Prefs.
 * Levels are tracked as one highest unlocked index shared by the stories, while GirlStory, the
 * pages and one-off facts such as the rating are separate 0/1 flags. Opened gifts are loaded in
 * Awake and written back as a whole list by OpenGift. Progress moves on in OnLevelEnded, which
 * runs from the level state's event, so Inject has to supply levelState and library before then.
 */
#include "game/progress/UserProgressTracker.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/Orvek.h"

namespace game::progress {

using app::LevelID;
using app::Story;
using engine::Prefs;

namespace {
// A key that was never written reads as false, and a stored number other than 0 reads as true.
bool GetFlag(const char* key) { return Prefs::GetInt(key, 0) != 0; }
void SetFlag(const char* key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }
[[noreturn]] void RejectStory(Story story) { throw engine::ArgumentOutOfRangeException("story", app::ToString(story)); }
}  // namespace

void UserProgressTracker::Reflect(engine::TypeBuilder<UserProgressTracker>& t) {
    t.Implements<IStoreUserProgress>("IStoreUserProgress");
}

void UserProgressTracker::Inject(engine::Container& container) {
    levelState = container.Resolve<app::ILevelState>();
    library = container.Resolve<app::ILibrary>();
}

void UserProgressTracker::Awake() {
    // The handler captures this, so OnDestroy must unsubscribe with the same token.
    if (levelState) levelEndedToken = levelState->LevelEnded().Subscribe([this] { OnLevelEnded(); });
    RestoreGifts();
}

void UserProgressTracker::OnDestroy() {
    if (levelState) levelState->LevelEnded().Unsubscribe(levelEndedToken);
}

void UserProgressTracker::RestoreGifts() {
    // Unreadable text gives an empty list (with a warning); the next OpenGift stores a valid one.
    auto data = engine::JsonUtility::FromJsonOr<GiftsSaveData>(Prefs::GetString(GiftsSave_Key, GiftsSaveDefault),
                                                               GiftsSaveData{}, "UserProgressTracker");
    // Cleared first so that a second restore replaces the list instead of doubling it.
    openedGifts.clear();
    for (int32_t index : data.m_openedGifts) openedGifts.emplace_back(index);
}

// The page's text form becomes part of the saved key, so a change to PageID::ToString would orphan
// the flags already stored.
std::string UserProgressTracker::PageKey(const PageID& page) { return "IsPageUnlocked" + page.ToString(); }

LevelID UserProgressTracker::GetLastUnlocked(Story story) const {
    // The story only labels the result; the index is the same whichever story is asked for, and 0
    // on an empty store.
    return LevelID(story, Prefs::GetInt(LastUnlockedLevel_Key, 0));
}

Story UserProgressTracker::GetLastPlayedStory() const {
    // Stored as the enum's number, so renumbering Story would change the meaning of existing
    // saves.
    return static_cast<Story>(Prefs::GetInt(LastPlayedStory_key, static_cast<int32_t>(Story::None)));
}

bool UserProgressTracker::RatedUs() const { return GetFlag(RatedUs_Key); }
void UserProgressTracker::SetRatedUs(bool value) { SetFlag(RatedUs_Key, value); }
bool UserProgressTracker::ColoringTutorialCompleted() const { return GetFlag(ColoringTutorial_Key); }
void UserProgressTracker::SetColoringTutorialCompleted(bool value) { SetFlag(ColoringTutorial_Key, value); }
int32_t UserProgressTracker::LastSeenPagesCount() const { return Prefs::GetInt(LastSeenPagesCount_Key, 0); }
void UserProgressTracker::SetLastSeenPagesCount(int32_t value) { Prefs::SetInt(LastSeenPagesCount_Key, value); }
bool UserProgressTracker::GameCompleted() const { return GetFlag(GameCompletion_Key); }

bool UserProgressTracker::IsUnlocked(const LevelID& level) const {
    // With 4 stored, indices 0 to 4 are unlocked and 5 is not. With nothing stored, index 0 is
    // already open.
    return level.Index() <= Prefs::GetInt(LastUnlockedLevel_Key, 0);
}

bool UserProgressTracker::IsUnlocked(Story story) const {
    switch (story) {
        case Story::TovikStory: return true;
        case Story::GirlStory: return GetFlag(IsCaveGirlStoryUnlocked_Key);
        default: RejectStory(story);
    }
}

bool UserProgressTracker::IsUnlocked(const PageID& page) const { return GetFlag(PageKey(page).c_str()); }

void UserProgressTracker::Unlock(const LevelID& level) {
    if (!IsUnlocked(level)) Prefs::SetInt(LastUnlockedLevel_Key, level.Index());
}

void UserProgressTracker::Unlock(Story story) {
    // TovikStory is rejected here as well, although IsUnlocked accepts it: it is always open and
    // has no flag to set.
    if (story != Story::GirlStory) RejectStory(story);
    SetFlag(IsCaveGirlStoryUnlocked_Key, true);
}

void UserProgressTracker::Unlock(const PageID& page) { SetFlag(PageKey(page).c_str(), true); }

void UserProgressTracker::OpenGift(const PageID& giftContent) {
    // Opening the same gift twice keeps one entry, but the list is saved again either way.
    if (std::find(openedGifts.begin(), openedGifts.end(), giftContent) == openedGifts.end())
        openedGifts.push_back(giftContent);
    GiftsSaveData data;
    for (const PageID& id : openedGifts) data.m_openedGifts.push_back(id.Index);
    Prefs::SetString(GiftsSave_Key, engine::JsonUtility::ToJson(data));
}

void UserProgressTracker::UnlockAll() {
    auto range = library->LevelRange(Story::ManiacEarlySpaceLate);
    // The last index of the range opens everything below it too: start 0 and length 10 give index
    // 9. Unlock looks only at the index, so Story::None will do.
    Unlock(LevelID(Story::None, range.start + range.length - 1));
}

void UserProgressTracker::ResetProgress() {
    // Clears the whole preferences store, including the keys of UserSettings, which then read as
    // their defaults. The gift list has to be emptied separately because it is held in memory.
    Prefs::DeleteAll();
    openedGifts.clear();
}

bool UserProgressTracker::IsTrialPeriod() const {
    // With 5 trial levels the trial lasts while the highest unlocked index is 0 to 4 and ends at
    // 5.
    return ads::Orvek::gameConfig().gameplay_trial_levels > GetLastUnlocked(levelState->CurrentStory()).Index();
}

void UserProgressTracker::OnLevelEnded() {
    const auto& result = levelState->levelResult();
    const bool completed = result.has_value() && result->IsCompleted();
    const LevelID current = levelState->CurrentLevelID();
    const LevelID next = library->LevelAfter(current);
    // Replaying an old level changes nothing here, since its successor is already unlocked.
    if (completed && !IsUnlocked(next)) Unlock(next);
    if (completed && library->IsLast(current)) SetFlag(GameCompletion_Key, true);
    // Recorded even when the level was not completed.
    Prefs::SetInt(LastPlayedStory_key, static_cast<int32_t>(levelState->CurrentStory()));
}

}  // namespace game::progress

ENGINE_REGISTER_COMPONENT(game::progress::UserProgressTracker, "UserProgressTracker")
