#pragma once
// The registry and the stack of screens (see IScreenManager). Which transition
// a change runs:
//
//   Push     onto an empty stack   OnlyShow                          (none -> pushed)
//   Push     onto a screen         the arriving screen's PushTransition (old top -> pushed)
//   Pop      of the last screen    OnlyHide                          (popped -> none)
//   Pop      of one of several     the leaving screen's PopTransition  (popped -> new top)
//   Replace                        the arriving screen's PushTransition (replaced -> new)
//
// Entries are weak: a screen destroyed while still stacked is taken off the
// stack rather than left dangling.
//
// Escape (the device's back key) presses the top screen's own back button,
// when it has one; nothing is ever popped by the key itself.
//
// The scripted player sees the stack through it (the world's screen probe),
// and the trace gets "screen_shown" / "screen_hidden" lines ({"screen": id}).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/script/ScriptTarget.h"
#include "game/contracts/IScreenManager.h"

namespace engine {
class World;
}

namespace game::screens {

class ScreenManagerImpl : public IScreenManager, public engine::IScriptProbe {
public:
    // Joins the current world's script probes, when there is a world.
    ScreenManagerImpl();
    ~ScreenManagerImpl() override;
    ScreenManagerImpl(const ScreenManagerImpl&) = delete;
    ScreenManagerImpl& operator=(const ScreenManagerImpl&) = delete;

    IScreen* GetScreen(const std::string& id) const override;
    void RegisterScreen(IScreen& screen) override;
    void UnregisterScreen(IScreen& screen) override;
    bool HasScreen(const std::string& id) const override;
    bool HasStacked(const std::string& screenID) const override;

    using IScreenManager::Push;
    void Push(const std::string& id, std::shared_ptr<Request> request, std::function<void()> callback) override;
    void Pop(std::function<void()> callback) override;
    void Pop(const std::string& screenID, std::function<void()> callback) override;
    void Replace(const std::string& screenID, std::shared_ptr<Request> request,
                 std::function<void()> callback) override;
    std::string GetTopScreen() const override;
    // The top screen while it is shown, else "".
    std::string CurrentScreen() const override;

    // The stack from bottom to top, by id (tests and the UI dump).
    std::vector<std::string> StackIds() const;

private:
    struct Registration {
        engine::Ref<IScreen> screen;
        engine::EventToken shown;
        engine::EventToken hidden;
    };

    // The registered screen, or throws naming the id.
    IScreen& Registered(const std::string& id, const char* operation) const;
    IScreen* Top() const;
    void Report(const char* type, const std::string& id);
    void OnBackPressed();

    engine::World* world = nullptr;
    engine::ScopedSubscription<> backPressed;

    std::map<std::string, Registration> registeredScreens;
    std::vector<engine::Ref<IScreen>> screenStack;  // back() is the top
};

}  // namespace game::screens
