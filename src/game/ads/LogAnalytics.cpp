/*
 * Turns the level state's four events into log lines. The constructor subscribes one handler per
 * event and keeps each token, and the destructor gives the tokens back. The handlers read the
 * level state when the event fires, not when they subscribe.
 */
#include "game/ads/LogAnalytics.h"

#include "engine/base/Log.h"

namespace game::ads {

using app::OutcomeType;

LogAnalytics::LogAnalytics(std::shared_ptr<app::ILevelState> state) : levelState(std::move(state)) {
    auto add = [this](engine::Event<>& event, std::function<void()> handler) {
        // The event is stored beside its token because the destructor needs both to unsubscribe.
        subscriptions.emplace_back(&event, event.Subscribe(std::move(handler)));
    };
    add(levelState->LevelStarted(), [this] {
        // Indexes count from 0 and the log from 1, so index 0 is written as "Level 1".
        engine::Log::Info("LogAnalytics", "Level {} started", levelState->CurrentLevelIndex() + 1);
    });
    add(levelState->LevelEnded(), [this] {
        const auto& result = levelState->levelResult();
        if (!result) return;
        engine::Log::Info("LogAnalytics", "Level {} {}", levelState->CurrentLevelIndex() + 1,
                          result->IsCompleted() ? "completed" : "failed");
    });
    add(levelState->ChoiceStarted(), [this] {
        engine::Log::Info("LogAnalytics", "Stage {} started", levelState->CurrentChoiceIndex() + 1);
    });
    add(levelState->ChoiceFinished(), [this] {
        const int stage = levelState->CurrentChoiceIndex() + 1;
        switch (levelState->CurrentChoiceOption()) {
            case OutcomeType::Good:
            case OutcomeType::Special: engine::Log::Info("LogAnalytics", "Stage {} completed", stage); break;
            case OutcomeType::Bad: engine::Log::Info("LogAnalytics", "Stage {} failed", stage); break;
            case OutcomeType::OneTimeSpecial: break;
        }
    });
}

LogAnalytics::~LogAnalytics() {
    // The handlers capture this and must not outlive the object.
    for (auto& [event, token] : subscriptions) event->Unsubscribe(token);
}

}  // namespace game::ads
