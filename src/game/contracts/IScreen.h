#pragma once
// A full-screen view on the screen stack. Show and Hide start the animations
// and call back when they are over; EndShow and EndHide finish them once the
// whole transition is over (Transitions decides when).
#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "game/contracts/Request.h"
#include "game/contracts/TransitionType.h"

namespace game {

class IScreen {
public:
    virtual ~IScreen() = default;

    virtual engine::Event<>& PreShow() = 0;   // showing begins
    virtual engine::Event<>& PostShow() = 0;  // showing has ended
    virtual engine::Event<>& PreHide() = 0;   // hiding begins
    virtual engine::Event<>& PostHide() = 0;  // hiding has ended
    // Unique among registered screens.
    virtual const std::string& ID() const = 0;
    // True while the screen's object is active and the screen enabled.
    virtual bool IsShown() const = 0;
    // Used when this screen arrives by a push or a replace.
    virtual TransitionType PushTransition() const = 0;
    // Used when this screen leaves by a pop.
    virtual TransitionType PopTransition() const = 0;
    virtual bool IsLoaded() const = 0;
    // `request` and `callback` may be empty; `callback` runs once the show animation is over.
    virtual void Show(std::shared_ptr<Request> request, std::function<void()> callback) = 0;
    virtual void EndShow() = 0;
    // `callback` may be empty; it runs once the hide animation is over.
    virtual void Hide(std::function<void()> callback) = 0;
    virtual void EndHide() = 0;
};

}  // namespace game
