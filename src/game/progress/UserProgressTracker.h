/*
 * Declares the component behind IStoreUserProgress together with the preference keys it saves
 * under. The key texts and the JSON field name are the save format, so changing one loses sight of
 * what players have already stored. The injected services are needed for level ends, the trial
 * check and UnlockAll, while the simple getters and setters work on the preferences alone.
 */
#pragma once
// Keeps the player's progress in the preferences store, read and written on
// every call (only the opened-gift list is held in memory), and moves it on
// when a story level ends.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/ILibrary.h"
#include "game/contracts/IStoreUserProgress.h"

namespace game::progress {

class UserProgressTracker : public engine::Component, public IStoreUserProgress {
public:
    // Differs from UpgradeScript's constant of the same name, whose text is "LastUnlockedLevel"
    // and belongs to old versions.
    static constexpr const char* LastUnlockedLevel_Key = "LastUnlocked";
    static constexpr const char* IsCaveGirlStoryUnlocked_Key = "CaveGirlStoryUnlocked";
    static constexpr const char* RatedUs_Key = "RatedUs";
    static constexpr const char* LastPlayedStory_key = "LastPlayedStory";
    static constexpr const char* ColoringTutorial_Key = "ColoringTutorialCompletion";
    static constexpr const char* LastSeenPagesCount_Key = "LastSeenPagesCount";
    static constexpr const char* IsPageUnlocked_Key = "IsPageUnlocked{0}";
    static constexpr const char* GiftsSave_Key = "GiftsSaveData";
    static constexpr const char* GameCompletion_Key = "GameCompleted";
    // Parsed when no gifts have been saved yet; its field name must match the one in
    // GiftsSaveData.
    static constexpr const char* GiftsSaveDefault = "{\"m_openedGifts\":[]}";

    // The saved form of the gift list: page indices only, from which RestoreGifts rebuilds the
    // PageID values.
    struct GiftsSaveData {
        std::vector<int32_t> m_openedGifts;
    };

    static void Reflect(engine::TypeBuilder<UserProgressTracker>& t);
    void Inject(engine::Container& container) override;

    app::LevelID GetLastUnlocked(app::Story story) const override;
    app::Story GetLastPlayedStory() const override;
    bool RatedUs() const override;
    void SetRatedUs(bool value) override;
    bool ColoringTutorialCompleted() const override;
    void SetColoringTutorialCompleted(bool value) override;
    int32_t LastSeenPagesCount() const override;
    void SetLastSeenPagesCount(int32_t value) override;
    bool GameCompleted() const override;
    // Refers to the live list, not a snapshot: OpenGift may reallocate it and ResetProgress
    // empties it, so don't hold iterators across those calls.
    const std::vector<PageID>& OpenedGifts() const override { return openedGifts; }
    bool IsUnlocked(const app::LevelID& level) const override;
    bool IsUnlocked(app::Story story) const override;
    bool IsUnlocked(const PageID& page) const override;
    void Unlock(const app::LevelID& level) override;
    void Unlock(app::Story story) override;
    void Unlock(const PageID& page) override;
    void OpenGift(const PageID& giftContent) override;
    void UnlockAll() override;
    void ResetProgress() override;
    bool IsTrialPeriod() const override;

    static std::string PageKey(const PageID& page);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelEnded();
    void RestoreGifts();

    std::shared_ptr<app::ILevelState> levelState;
    std::shared_ptr<app::ILibrary> library;
    // In order of opening, filled by RestoreGifts and kept in step with the store by OpenGift and
    // ResetProgress.
    std::vector<PageID> openedGifts;
    engine::EventToken levelEndedToken;
};

ENGINE_JSON_RECORD(UserProgressTracker::GiftsSaveData, m_openedGifts)

}  // namespace game::progress
