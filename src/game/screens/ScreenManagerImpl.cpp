/*
 * Keeps screens by id and a stack of those opened, and hands each change of the stack to
 * Transitions. A screen has to be registered before Push or Replace can name it. The stack is
 * changed before the transition runs, so callbacks and event handlers already see the new top.
 * Registration also subscribes to the screen's PostShow and PostHide, which the manager passes on
 * as trace records and as its own events.
 */
#include "game/screens/ScreenManagerImpl.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/script/ScriptProbes.h"
#include "engine/script/Trace.h"
#include "game/screens/ScreenBehaviour.h"
#include "game/screens/Transitions.h"

namespace game::screens {

ScreenManagerImpl::ScreenManagerImpl() : world(engine::World::Current()) {
    // Without a world the registry and stack still work, but there is no probe, back key or trace.
    if (!world) return;
    world->System<engine::ScriptProbes>().SetScreenProbe(this);
    backPressed = engine::ScopedSubscription<>(world->System<engine::Input>().BackPressed, [this] { OnBackPressed(); });
}

void ScreenManagerImpl::OnBackPressed() {
    // An empty stack gives null, which the cast passes through; a top screen that is not a
    // ScreenBehaviour is ignored too.
    if (auto* screen = dynamic_cast<ScreenBehaviour*>(Top())) screen->PressBack();
}

ScreenManagerImpl::~ScreenManagerImpl() {
    // Someone may have kept the stack beyond its world's life.
    if (world && engine::World::Current() == world) world->System<engine::ScriptProbes>().ClearScreenProbe(this);
}

void ScreenManagerImpl::Report(const char* type, const std::string& id) {
    if (world && engine::World::Current() == world) world->System<engine::Trace>().Record(type, {{"screen", id}});
}

IScreen* ScreenManagerImpl::GetScreen(const std::string& id) const {
    auto it = registeredScreens.find(id);
    // The reference is weak, so this can be null even for an id that is still in the map.
    return it == registeredScreens.end() ? nullptr : it->second.screen.Get();
}

void ScreenManagerImpl::RegisterScreen(IScreen& screen) {
    const std::string& id = screen.ID();
    // Checked before subscribing, so a rejected duplicate leaves no handlers behind.
    if (registeredScreens.count(id))
        throw engine::ArgumentException("An item with the same key has already been added. Key: " + id);
    Registration entry{&screen, {}, {}};
    if (!entry.screen) throw engine::ArgumentException("[ScreenManagerImpl] a screen must be a scene component: " + id);
    // The id is captured by value, so the handler does not depend on the screen's own string.
    entry.shown = screen.PostShow().Subscribe([this, id] {
        Report("screen_shown", id);
        ScreenShown.Raise(id);
    });
    entry.hidden = screen.PostHide().Subscribe([this, id] {
        Report("screen_hidden", id);
        ScreenHidden.Raise(id);
    });
    registeredScreens.emplace(id, std::move(entry));
}

void ScreenManagerImpl::UnregisterScreen(IScreen& screen) {
    auto it = registeredScreens.find(screen.ID());
    // Only the screen's own entry: a duplicate that failed to register must not
    // take the first screen's registration with it when it goes.
    if (it == registeredScreens.end() || it->second.screen.Get() != &screen) return;
    // The handlers capture this manager and would go on reporting for a screen it no longer knows.
    screen.PostShow().Unsubscribe(it->second.shown);
    screen.PostHide().Unsubscribe(it->second.hidden);
    registeredScreens.erase(it);
    // Matches every entry of this screen, wherever it is in the stack, and also entries whose
    // screen is already gone.
    const auto stacked = [&screen](const engine::Ref<IScreen>& s) { return s.Get() == &screen || !s; };
    // Gone while stacked (also every stacked screen when the run ends): off the stack, not left dangling.
    screenStack.erase(std::remove_if(screenStack.begin(), screenStack.end(), stacked), screenStack.end());
}

bool ScreenManagerImpl::HasScreen(const std::string& id) const { return GetScreen(id) != nullptr; }

bool ScreenManagerImpl::HasStacked(const std::string& screenID) const {
    IScreen* screen = GetScreen(screenID);
    if (!screen) return false;
    return std::any_of(screenStack.begin(), screenStack.end(),
                       [screen](const engine::Ref<IScreen>& s) { return s.Get() == screen; });
}

IScreen& ScreenManagerImpl::Registered(const std::string& id, const char* operation) const {
    IScreen* screen = GetScreen(id);
    if (!screen)
        throw engine::KeyNotFoundException(fmt::format("[ScreenManagerImpl] {}: no screen is registered under \"{}\"",
                                                       operation, id));
    return *screen;
}

IScreen* ScreenManagerImpl::Top() const { return screenStack.empty() ? nullptr : screenStack.back().Get(); }

void ScreenManagerImpl::Push(const std::string& id, std::shared_ptr<Request> request, std::function<void()> callback) {
    // Looked up first: an unknown id throws while the stack is still untouched.
    IScreen& to = Registered(id, "Push");
    // Must be read before the new entry is added, or the screen would be its own predecessor.
    IScreen* from = Top();
    screenStack.emplace_back(&to);
    if (!from) Transitions::Run(TransitionType::OnlyShow, nullptr, &to, std::move(request), std::move(callback));
    else Transitions::Run(to.PushTransition(), from, &to, std::move(request), std::move(callback));
}

void ScreenManagerImpl::Pop(std::function<void()> callback) {
    // With nothing to pop, the callback is not called.
    if (screenStack.empty()) return;
    IScreen* from = screenStack.back().Get();
    screenStack.pop_back();
    IScreen* to = Top();
    if (!to) Transitions::Run(TransitionType::OnlyHide, from, nullptr, nullptr, std::move(callback));
    else Transitions::Run(from->PopTransition(), from, to, nullptr, std::move(callback));
}

// Pops from the top, one transition at a time, until the named screen is no longer shown. The test
// is whether it is shown, not whether it is stacked: for an unknown or hidden screen nothing is
// popped and the callback runs at once.
void ScreenManagerImpl::Pop(const std::string& screenID, std::function<void()> callback) {
    IScreen* screen = GetScreen(screenID);
    if (screen && screen->IsShown()) {
        // The next check waits for this pop's callback, so the transitions run one after another.
        Pop([this, screenID, callback = std::move(callback)] { Pop(screenID, callback); });
        return;
    }
    if (callback) callback();
}

void ScreenManagerImpl::Replace(const std::string& screenID, std::shared_ptr<Request> request,
                                std::function<void()> callback) {
    IScreen& to = Registered(screenID, "Replace");
    // Unlike Pop, an empty stack is an error here, since there is nothing to replace.
    if (screenStack.empty()) throw engine::InvalidOperationException("Stack empty.");
    IScreen* from = screenStack.back().Get();
    // The depth stays the same: A, B replaced by C gives A, C, and a later Pop returns to A.
    screenStack.pop_back();
    screenStack.emplace_back(&to);
    if (!from) Transitions::Run(TransitionType::OnlyShow, nullptr, &to, std::move(request), std::move(callback));
    else Transitions::Run(to.PushTransition(), from, &to, std::move(request), std::move(callback));
}

std::string ScreenManagerImpl::GetTopScreen() const {
    IScreen* top = Top();
    return top ? top->ID() : std::string();
}

std::string ScreenManagerImpl::CurrentScreen() const {
    IScreen* top = Top();
    // Differs from GetTopScreen when the top screen is stacked but not active, where this gives an
    // empty string.
    return top && top->IsShown() ? top->ID() : std::string();
}

std::vector<std::string> ScreenManagerImpl::StackIds() const {
    std::vector<std::string> ids;
    for (const auto& s : screenStack)
        if (IScreen* screen = s.Get()) ids.push_back(screen->ID());
    return ids;
}

}  // namespace game::screens
