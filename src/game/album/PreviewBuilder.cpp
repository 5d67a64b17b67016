#include "game/album/PreviewBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/script/Trace.h"
#include "game/album/Book.h"
#include "game/album/LevelButton.h"
#include "game/album/Memory.h"
#include "game/album/PreviewCache.h"
#include "game/coloring/engine/PageData.h"

namespace game::album {

PreviewBuilder::PreviewBuilder(std::shared_ptr<Book> book, std::shared_ptr<Memory> memory, engine::Component& owner,
                               std::shared_ptr<PreviewCache> previewCache)
    : book(std::move(book)), memory(std::move(memory)), owner(&owner), previewCache(std::move(previewCache)) {}

void PreviewBuilder::Enqueue(const std::vector<LevelButton*>& buttons) {
    for (LevelButton* button : buttons) Erase(*button);
    for (LevelButton* button : buttons) repaintQueue.emplace_back(button);
    ResumeRoutine();
}

void PreviewBuilder::Enqueue(LevelButton& button) { Enqueue(std::vector<LevelButton*>{&button}); }

void PreviewBuilder::EnqueuePrioritized(LevelButton& button) {
    repaintQueue.emplace_front(&button);
    ResumeRoutine();
}

void PreviewBuilder::Erase(LevelButton& button) {
    if (!button.PageData()) button.SetPreview(nullptr, nullptr);
}

void PreviewBuilder::StopRoutine() {
    painting = false;
    if (!routine) return;
    if (engine::Component* component = owner.Get()) component->StopRoutine(routine);
    routine = {};
}

void PreviewBuilder::ResumeRoutine() {
    if (painting) return;
    engine::Component* component = owner.Get();
    if (!component || repaintQueue.empty()) return;
    // A routine's first step runs within StartRoutine, and with every page
    // in memory it paints the whole queue there: Paint then ends before the
    // handle is stored, and no handle may be kept for it.
    painting = true;
    engine::RoutineHandle started = component->StartRoutine(Paint());
    routine = painting ? started : engine::RoutineHandle{};
    if (!routine) painting = false;  // not started (the owner is inactive)
}

engine::Routine PreviewBuilder::Paint() {
    while (!repaintQueue.empty()) {
        engine::Ref<LevelButton> button = repaintQueue.front();
        repaintQueue.pop_front();
        if (!button.Get()) continue;  // destroyed while queued
        co_await PaintOne(button);
        // One picture per frame keeps the frame time flat while a long album fills in.
        if (!repaintQueue.empty()) co_await engine::NextFrame{};
    }
    painting = false;
    routine = {};
}

engine::Routine PreviewBuilder::PaintOne(engine::Ref<LevelButton> buttonRef) {
    const PageID page = buttonRef.Get()->PageID();
    const PageProgress progress = memory->Load(page);
    if (auto held = buttonRef.Get()->PageData()) {
        currentPage = held;
    } else {
        currentPage = nullptr;
        // Shared with the callback: the routine may be stopped before the page arrives.
        auto arrived = std::make_shared<bool>(false);
        std::shared_ptr<Book> pages = book;
        book->LoadPageData(page, [this, watch = liveness.Watch(), pages, buttonRef,
                                  arrived](std::shared_ptr<const coloring::PageData> data) {
            *arrived = true;
            if (LevelButton* b = buttonRef.Get()) b->SetPageData(data);
            else if (data) pages->Return(data);  // the button went while its page loaded
            if (watch.Alive()) currentPage = std::move(data);
        });
        // A failed load hands over nothing: the button keeps its empty picture.
        while (!*arrived) co_await engine::NextFrame{};
    }
    LevelButton* button = buttonRef.Get();
    if (!button || !currentPage) co_return;
    const char* picture = "lines";
    if (progress.IsFinished()) {
        button->SetPreview(currentPage->MainTexture(), currentPage->LineTexture());
        picture = "artwork";
    } else if (progress.IsUntouched() || !previewCache->HasCachedPreview(page)) {
        button->SetPreview(nullptr, currentPage->LineTexture());
    } else {
        PreviewData cached = previewCache->GetCachedPreview(page);
        button->SetPreview(cached.MainTexture, cached.LineTexture);
        picture = "snapshot";
    }
    if (engine::World* world = button->GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record("album_preview", {{"page", page.Index}, {"picture", picture}});
}

}  // namespace game::album
