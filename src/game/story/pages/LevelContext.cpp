/*
 * Carries out the steps that a page's Read asks for during one play, as routines that wait on the
 * director or the choice delegate. The shared state is the page index, the choice index and
 * currentChoice: AskForChoices fills currentChoice, ShowOutcome needs it, and HideChoices empties
 * it. At most one delayed call is pending at a time.
 */
#include "game/story/pages/LevelContext.h"

#include <algorithm>

#include "engine/event/Event.h"
#include "engine/tween/Tween.h"

namespace game::story {

LevelContext::LevelContext(engine::PlayableDirector* director, std::shared_ptr<IMakeChoices> choiceDelegate,
                           std::shared_ptr<IAdsSupplier> adsSupplier, std::shared_ptr<app::ILevelListener> listener,
                           Level* levelData)
    : director(director),
      choiceDelegate(std::move(choiceDelegate)),
      listener(std::move(listener)),
      levelData(levelData),
      adsSupplier(std::move(adsSupplier)) {}

// A play that is cut short (the level hidden) leaves no reveal behind.
LevelContext::~LevelContext() { pendingCall.Kill(); }

// Valid only while LevelCompleted is false, since the index is not checked here.
BasePage* LevelContext::CurrentPage() const { return levelData->Pages()[static_cast<size_t>(currentPageIndex)].get(); }

bool LevelContext::LevelCompleted() const { return currentPageIndex >= static_cast<int>(levelData->Pages().size()); }

engine::Routine LevelContext::PlayCutscene(std::shared_ptr<engine::TimelineAsset> asset) {
    // A page without a cutscene (or a level without a director) just goes on.
    if (!asset || !director) co_return;
    if (director->Asset() != asset) director->SetAsset(asset);
    auto stopped = std::make_shared<bool>(false);
    engine::ScopedSubscription<> subscription(director->Stopped, [stopped] { *stopped = true; });
    // Stop may itself raise Stopped, so the flag is cleared after it; otherwise the wait below
    // could end before the cutscene has played.
    director->Stop();
    *stopped = false;
    director->Play();
    co_await engine::WaitUntil(stopped);
}

engine::Routine LevelContext::AskForChoices(std::vector<ChoiceOption> options) {
    // Emptied first, or the wait below would end at once on the previous choice.
    currentChoice.reset();
    currentChoiceIndex += 1;
    if (listener) listener->OnChoiceStarted(currentChoiceIndex);
    choiceDelegate->AskForChoice(options, [this, options](int index) {
        currentOptionIndex = index;
        currentChoice = options[static_cast<size_t>(index)];
    });
    co_await engine::WaitUntil([this] { return currentChoice.has_value(); });
}

void LevelContext::InvokeAtCutsceneTime(const std::shared_ptr<engine::TimelineAsset>& asset, double time,
                                        std::function<void()> callback) {
    // For a 5 second asset, a time of -1 becomes 4; without an asset it stays -1 and is clamped to
    // 0 below.
    if (time < 0.0) time += asset ? asset->Duration() : 0.0;
    pendingCall.Kill();
    pendingCall = engine::Tween::DelayedCall(static_cast<float>(std::max(time, 0.0)), std::move(callback));
}

void LevelContext::ShowOutcome(std::function<void()> callback) {
    if (!currentChoice) return;  // the choice was already hidden
    const app::OutcomeType type = currentChoice->Type();
    choiceDelegate->ShowOutcome(currentOptionIndex, type, std::move(callback));
    if (listener) listener->OnChoiceEnded(currentChoiceIndex, type);
}

engine::Routine LevelContext::HideChoices() {
    auto hidden = engine::WaitForCallback();
    HideChoices(hidden.callback);
    co_await hidden.wait;
}

void LevelContext::HideChoices(std::function<void()> callback) {
    currentChoice.reset();
    choiceDelegate->HideChoices(std::move(callback));
}

void LevelContext::Revive() {
    isFailed = false;
    // Told before the step back, so the listener gets the failed choice's index: failing at 2
    // reports 2, steps back to 1, and AskForChoices makes it 2 again.
    if (listener) listener->OnReviveUsed(currentChoiceIndex);
    currentChoiceIndex -= 1;
}

}  // namespace game::story
