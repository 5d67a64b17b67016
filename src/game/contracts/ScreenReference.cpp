/*
 * Pushes, replaces and pops one screen by id, loading it first when it is not registered. Push and
 * Replace share a single path that carries the manager method as a member pointer through the
 * load.
 */
#include "game/contracts/ScreenReference.h"

#include "engine/base/Log.h"

namespace game {

ScreenReference::ScreenReference(std::shared_ptr<IScreenManager> manager) : screenManager(std::move(manager)) {}

bool ScreenReference::IsAvailable() const { return screenManager->HasScreen(m_screenID); }

void ScreenReference::Push(std::shared_ptr<Request> request, std::function<void()> callback) {
    // The cast picks the three-argument Push; the name alone is ambiguous because it is
    // overloaded.
    LoadThen(static_cast<Change>(&IScreenManager::Push), std::move(request), std::move(callback));
}

void ScreenReference::Replace(std::shared_ptr<Request> request, std::function<void()> callback) {
    LoadThen(&IScreenManager::Replace, std::move(request), std::move(callback));
}

void ScreenReference::LoadThen(Change change, std::shared_ptr<Request> request, std::function<void()> callback) {
    if (screenManager->HasScreen(m_screenID)) {
        (screenManager.get()->*change)(m_screenID, std::move(request), std::move(callback));
        return;
    }
    // The captured shared pointer keeps this reference alive until the load calls back.
    Load([self = shared_from_this(), change, request = std::move(request), callback = std::move(callback)]() mutable {
        self->Loaded(change, std::move(request), std::move(callback));
    });
}

void ScreenReference::Loaded(Change change, std::shared_ptr<Request> request, std::function<void()> callback) {
    IScreen* screen = screenManager->GetScreen(m_screenID);
    if (!screen) {
        // Bad content: the loaded scene or resource has no screen of this id.
        engine::Log::Error("ScreenReference", "loaded \"{}\" but no screen registered under that id", m_screenID);
        return;
    }
    // Subscribed before the stack change, and only after a load made here; a screen that was
    // already registered skips this step.
    if (m_unloadOnHide)
        screen->PostHide().Subscribe([weak = weak_from_this()] {
            // A weak pointer, so the screen's event does not prolong the reference's life.
            if (auto self = weak.lock()) self->OnScreenHidden();
        });
    (screenManager.get()->*change)(m_screenID, std::move(request), std::move(callback));
}

void ScreenReference::Pop() { screenManager->Pop(m_screenID, nullptr); }

void ScreenReference::OnScreenHidden() {
    // A screen covered by another one is hidden yet still stacked, and must stay loaded for its
    // return.
    if (m_unloadOnHide && !screenManager->HasStacked(m_screenID)) Unload();
}

}  // namespace game
