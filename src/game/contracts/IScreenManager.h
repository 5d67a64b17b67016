#pragma once
// The one registry and stack of screens of a run. Screens register under their
// ids when created; game code changes the top of the stack with Push, Pop and
// Replace (usually through a ScreenReference), and every change runs a
// transition between the leaving and the arriving screen.
//
// Nothing is queued: the stack changes at the call, and a change made while a
// transition is still running starts its own transition at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "game/contracts/IScreen.h"
#include "game/contracts/Request.h"

namespace game {

class IScreenManager {
public:
    virtual ~IScreenManager() = default;

    // Null when `id` is not registered.
    virtual IScreen* GetScreen(const std::string& id) const = 0;
    // A second screen under a registered id fails; the first one stays.
    virtual void RegisterScreen(IScreen& screen) = 0;
    virtual void UnregisterScreen(IScreen& screen) = 0;
    virtual bool HasScreen(const std::string& id) const = 0;
    // False for an id that is not registered.
    virtual bool HasStacked(const std::string& screenID) const = 0;

    // The id must be registered. A screen already on the stack goes on again.
    virtual void Push(const std::string& id, std::shared_ptr<Request> request, std::function<void()> callback) = 0;
    void Push(const std::string& id, std::function<void()> callback) { Push(id, nullptr, std::move(callback)); }
    // Nothing at all (not even the callback) on an empty stack.
    virtual void Pop(std::function<void()> callback) = 0;
    // Pops, one transition after another, until the screen is no longer shown.
    virtual void Pop(const std::string& screenID, std::function<void()> callback) = 0;
    // Swaps the top for the screen; the stack must not be empty.
    virtual void Replace(const std::string& screenID, std::shared_ptr<Request> request,
                         std::function<void()> callback) = 0;
    // The top screen's id, or "" when the stack is empty.
    virtual std::string GetTopScreen() const = 0;

    // The end of a screen's show or hide (its PostShow / PostHide), with its id.
    engine::Event<std::string> ScreenShown;
    engine::Event<std::string> ScreenHidden;
};

}  // namespace game
