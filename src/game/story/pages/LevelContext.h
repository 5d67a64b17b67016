#pragma once
// The state of one play of a page-based level and the steps its pages use:
// play a cutscene to its end, ask for a choice, reveal, hide, fail and revive.
// Page position and failure are (currentPageIndex, isFailed); a revive clears
// the failure and steps the choice counter back, so that the page read again
// presents the same choice number.
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/TweenHandle.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/IMakeChoices.h"
#include "game/story/pages/ChoiceOption.h"
#include "game/story/pages/Level.h"

namespace game::story {

class LevelContext {
public:
    LevelContext(engine::PlayableDirector* director, std::shared_ptr<IMakeChoices> choiceDelegate,
                 std::shared_ptr<IAdsSupplier> adsSupplier, std::shared_ptr<app::ILevelListener> listener, Level* levelData);
    ~LevelContext();
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    engine::PlayableDirector* director;
    std::shared_ptr<IMakeChoices> choiceDelegate;
    std::shared_ptr<app::ILevelListener> listener;
    Level* levelData;
    std::shared_ptr<IAdsSupplier> adsSupplier;
    int currentPageIndex = 0;
    int currentChoiceIndex = -1;
    int currentOptionIndex = 0;
    std::optional<ChoiceOption> currentChoice;
    bool isFailed = false;

    BasePage* CurrentPage() const;
    bool LevelCompleted() const;
    bool CanRevive() const { return isFailed && currentChoiceIndex > 0; }

    // Plays `asset` from its start and ends when the director reports it stopped.
    engine::Routine PlayCutscene(std::shared_ptr<engine::TimelineAsset> asset);
    // Asks for a pick among `options` and ends once one is made.
    engine::Routine AskForChoices(std::vector<ChoiceOption> options);
    // Calls `callback` at `time` seconds into `asset` (negative: from its end),
    // counted from now. A later call replaces a pending one.
    void InvokeAtCutsceneTime(const std::shared_ptr<engine::TimelineAsset>& asset, double time, std::function<void()> callback);
    void ShowOutcome(std::function<void()> callback);
    engine::Routine HideChoices();
    void HideChoices(std::function<void()> callback);
    void FinishPage() { ++currentPageIndex; }
    void Fail() { isFailed = true; }
    void Revive();

private:
    engine::TweenHandle pendingCall;
};

}  // namespace game::story
