#pragma once
// The win marker: the level is completed, with the marker's dance. The level
// screen hears first, then the level state.
#include <functional>
#include <memory>

#include "game/contracts/ILevelListener.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/State.h"
#include "game/story/levels/WinMarker.h"

namespace game::story {

class WinScenario : public IScenario<WinMarker> {
public:
    WinScenario(std::shared_ptr<State> state, std::shared_ptr<app::ILevelListener> listener, std::function<void(app::Result)> callback)
        : state(std::move(state)), listener(std::move(listener)), callback(std::move(callback)) {}
    void OnNotify(const WinMarker& marker, EntryPoint&) override {
        app::Result result = app::Result::MakeCompleted();
        result.Dance = marker.Dance();
        if (callback) callback(result);
        if (listener) listener->OnLevelFinished(result);
    }

private:
    std::shared_ptr<State> state;
    std::shared_ptr<app::ILevelListener> listener;
    std::function<void(app::Result)> callback;
};

}  // namespace game::story
