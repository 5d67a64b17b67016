#pragma once
// A listener with the same subscriptions as OrvekAnalytics that only writes
// readable log lines (for debugging; no installer binds it).
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/Deps.h"
#include "engine/event/Event.h"
#include "game/contracts/ILevelState.h"

namespace game::ads {

class LogAnalytics {
public:
    using Dependencies = engine::Deps<app::ILevelState>;
    explicit LogAnalytics(std::shared_ptr<app::ILevelState> levelState);
    ~LogAnalytics();
    LogAnalytics(const LogAnalytics&) = delete;
    LogAnalytics& operator=(const LogAnalytics&) = delete;

private:
    std::shared_ptr<app::ILevelState> levelState;
    std::vector<std::pair<engine::Event<>*, engine::EventToken>> subscriptions;
};

}  // namespace game::ads
