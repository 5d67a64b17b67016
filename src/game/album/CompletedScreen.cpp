/*
 * Grows the picture frame from the place of the opening button to its resting place while the
 * page's textures load. Awake takes the resting place from the scene layout, so it has to run
 * before Show moves the frame. Show starts the animation and the load independently, and either
 * may end first.
 */
#include "game/album/CompletedScreen.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/album/Book.h"
#include "game/coloring/engine/PageData.h"
#include "game/contracts/CompletedScreenRequest.h"
#include "game/contracts/IScreenManager.h"

namespace game::album {

void CompletedScreen::Reflect(engine::TypeBuilder<CompletedScreen>& t) {
    t.Base<ScreenBehaviour>()
        .Field("m_paperFrame", &CompletedScreen::m_paperFrame)
        .Field("m_colorLayer", &CompletedScreen::m_colorLayer)
        .Field("m_linesLayer", &CompletedScreen::m_linesLayer)
        .Field("m_pinch", &CompletedScreen::m_pinch)
        .Method("OnBackClicked", &CompletedScreen::OnBackClicked);
}

void CompletedScreen::Inject(engine::Container& container) {
    ScreenBehaviour::Inject(container);
    book = container.Resolve<Book>();
    screenManager = container.Resolve<IScreenManager>();
}

void CompletedScreen::Awake() {
    ScreenBehaviour::Awake();
    if (engine::RectTransform* frame = m_paperFrame.Get()) {
        // This layout is the target of every later animation. Read after a Show, it could be the
        // button's place instead.
        const engine::Vector3 position = frame->GetTransform()->Position();
        idlePosition = {position.x, position.y};
        idleSizeDelta = frame->SizeDelta();
    }
    Deactivate();
}

void CompletedScreen::Show(std::shared_ptr<Request> request, std::function<void()> callback) {
    m_beforeShow.Raise();
    Activate();
    // Raised before the type check, so listeners also hear of a request that is not a
    // CompletedScreenRequest.
    RaiseRequested(request);
    auto completed = std::dynamic_pointer_cast<CompletedScreenRequest>(request);
    engine::RectTransform* frame = m_paperFrame.Get();
    // The callback still runs when there is nothing to animate, so a caller waiting for the screen
    // to appear can go on.
    if (!completed || !frame) {
        if (callback) callback();
        return;
    }
    // Without a starting frame the picture grows from wherever it stands, which after an earlier
    // showing is normally the resting place.
    if (engine::RectTransform* start = completed->StartingFrame.Get()) {
        frame->GetTransform()->SetPosition(start->GetTransform()->Position());
        frame->SetSizeDelta(start->Size());
    }
    AnimateToIdle(completed->RevealTime, std::move(callback));
    LoadPage(completed->Page);
}

// Needs m_paperFrame to be set, which Show has checked. Move and resize are joined and so run side
// by side, and the closing step is appended to follow both.
void CompletedScreen::AnimateToIdle(float duration, std::function<void()> callback) {
    engine::RectTransform* frame = m_paperFrame.Get();
    if (engine::Component* pinch = m_pinch.Get()) pinch->SetEnabled(false);
    engine::Ref<CompletedScreen> self(this);
    engine::Tween::Sequence()
        .Append(engine::Tween::Move(frame->GetTransform(), {idlePosition.x, idlePosition.y, 0.0f}, duration))
        .Join(engine::Tween::SizeDelta(frame, idleSizeDelta, duration))
        .AppendCallback([self, callback = std::move(callback)] {
            // The screen may be gone by the time the tween ends. Then only the pinch control is
            // skipped, and the callback still runs.
            if (CompletedScreen* screen = self.Get())
                if (engine::Component* pinch = screen->m_pinch.Get()) pinch->SetEnabled(true);
            if (callback) callback();
        });
}

void CompletedScreen::LoadPage(PageID page) {
    engine::Ref<CompletedScreen> self(this);
    // The load callback holds the book on its own and not through the screen, so the page is given
    // back even if the screen is destroyed before the data arrives.
    std::shared_ptr<Book> pages = book;
    book->LoadPageData(page, [self, pages](std::shared_ptr<const coloring::PageData> data) {
        // A failed load handed out nothing, so this way out needs no Return.
        if (!data) {
            engine::Log::Error("CompletedScreen", "the page did not load");
            return;
        }
        if (CompletedScreen* screen = self.Get()) {
            if (engine::RawImage* color = screen->m_colorLayer.Get()) color->SetTexture(data->MainTexture());
            if (engine::RawImage* lines = screen->m_linesLayer.Get()) lines->SetTexture(data->LineTexture());
        }
        // The album's button still holds the page, so its textures stay.
        pages->Return(data);
    });
}

void CompletedScreen::OnBackClicked() {
    screenManager->Pop(nullptr);
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::CompletedScreen, "CompletedScreen")
