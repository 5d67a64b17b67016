#pragma once
// The parameters a screen is shown with, and the caller's way to hear that the
// screen is done with them. The caller creates (a subclass of) it, subscribes
// with OnResolved, pushes the screen with it; the screen's controller fills in
// its result fields and calls Resolve().
#include <functional>
#include <memory>

#include "engine/event/Event.h"

namespace game {

class Request {
public:
    virtual ~Request() = default;

    // Marks the request resolved and runs every handler, in the order added.
    // The handlers stay: resolving again runs them again.
    void Resolve();
    bool IsResolved() const { return isResolved; }
    // Runs `handler` at once when already resolved; in every case keeps it for
    // the next Resolve().
    void OnResolved(std::function<void()> handler);

    engine::Event<> AfterResolved;

private:
    bool isResolved = false;
};

// What a screen raises with the request of each show; controllers wire their
// OnRequest(std::shared_ptr<game::Request>) to it in scene data.
using RequestEvent = engine::Event<std::shared_ptr<Request>>;

}  // namespace game
