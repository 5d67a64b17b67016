#pragma once
// How game code names a screen: its id, and how to bring it into existence
// when it is not registered yet (from a scene loaded on top of the others,
// from a resource, or not at all). Pushing or replacing through a reference
// loads the screen first when needed; with m_unloadOnHide the screen is
// unloaded again once it has been hidden and has left the stack.
//
// References are assets (content/screens/*.json), handed out by the
// IScreenReferences service: every holder of one key shares one reference.
#include <functional>
#include <memory>
#include <string>

#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

namespace game {

// Always held by shared_ptr: a load in progress keeps its reference alive.
class ScreenReference : public std::enable_shared_from_this<ScreenReference> {
public:
    explicit ScreenReference(std::shared_ptr<IScreenManager> screenManager);
    virtual ~ScreenReference() = default;

    // --- asset data ---
    std::string m_screenID;
    bool m_unloadOnHide = false;

    virtual bool IsLoaded() const = 0;
    // Brings the screen into existence; `callback` runs once it has registered.
    virtual void Load(std::function<void()> callback) = 0;
    virtual void Unload() = 0;

    bool IsAvailable() const;
    void Push(std::shared_ptr<Request> request, std::function<void()> callback);
    void Push(std::function<void()> callback) { Push(nullptr, std::move(callback)); }
    void Replace(std::shared_ptr<Request> request, std::function<void()> callback);
    // Pops until this screen is no longer shown.
    void Pop();
    // The unload check, run when the screen has been hidden.
    void OnScreenHidden();

protected:
    IScreenManager& Screens() const { return *screenManager; }

private:
    using Change = void (IScreenManager::*)(const std::string&, std::shared_ptr<Request>, std::function<void()>);
    // Push and Replace: load first when the screen is not registered.
    void LoadThen(Change change, std::shared_ptr<Request> request, std::function<void()> callback);
    void Loaded(Change change, std::shared_ptr<Request> request, std::function<void()> callback);

    std::shared_ptr<IScreenManager> screenManager;
};

// The references of the content, by asset key ("screens/album.json").
class IScreenReferences {
public:
    virtual ~IScreenReferences() = default;
    // Throws ContentException naming the file when it is missing or wrong.
    virtual std::shared_ptr<ScreenReference> Get(const std::string& key) = 0;
};

}  // namespace game
