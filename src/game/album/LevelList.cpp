/*
 * Fills the album's scrolling grid with a button per page and handles their state, pictures,
 * shaking, rewarded unlocks and opening. Buttons are made in slices, a first batch in Awake and
 * the rest by Update, so a page may not have its button yet. RepaintPreview and OnRequest act on
 * the buttons that exist and leave `repainted` and lastRequest behind, from which Dress brings
 * later ones up to date. Inject has to run before Awake, which already uses the book and the
 * progress store. Callbacks hold a Ref and check it, as list or button may be gone by then.
 */
#include "game/album/LevelList.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/script/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/album/Book.h"
#include "game/album/CanvasToPreview.h"
#include "game/album/IPageSource.h"
#include "game/album/ImportedPages.h"
#include "game/album/LevelButton.h"
#include "game/album/Memory.h"
#include "game/album/PageSourceFactory.h"
#include "game/album/PreviewBuilder.h"
#include "game/album/PreviewCache.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/IPainter.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/CompletedScreenRequest.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/OrvekConstants.h"
#include "game/contracts/ScreenReference.h"
#include "game/screens/ScreenBehaviour.h"

namespace game::album {

namespace {
const char* ModeName(progress::AlbumUnlock mode) {
    switch (mode) {
        case progress::AlbumUnlock::NotAvailable: return "NotAvailable";
        case progress::AlbumUnlock::ByLevels: return "ByLevels";
        case progress::AlbumUnlock::ByDailyGifts: return "ByDailyGifts";
        case progress::AlbumUnlock::ByGameCompletion: return "ByGameCompletion";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

// The top padding of the content's grid, kept above a focused row as above the first.
float GridTopPadding(engine::RectTransform& content) {
    auto* grid = content.GetGameObject()->GetComponent<engine::GridLayoutGroup>();
    return grid ? float(grid->m_padding.top) : 0.0f;
}
}  // namespace

// The two methods are registered by name, so they can be called without a C++ caller; keep the
// strings when renaming.
void LevelList::Reflect(engine::TypeBuilder<LevelList>& t) {
    t.Field("m_coloringScreen", &LevelList::m_coloringScreen)
        .Field("m_completedScreen", &LevelList::m_completedScreen)
        .Field("m_canvasGroup", &LevelList::m_canvasGroup)
        .Field("m_scrollRect", &LevelList::m_scrollRect)
        .Field("m_contentPanel", &LevelList::m_contentPanel)
        .Field("m_buttonTemplate", &LevelList::m_buttonTemplate)
        .Method("OnBackClicked", &LevelList::OnBackClicked)
        .Method("ForgetEverything", &LevelList::ForgetEverything);
}

void LevelList::Inject(engine::Container& container) {
    painter = container.Resolve<coloring::IPainter>();
    book = container.Resolve<Book>();
    adsSupplier = container.Resolve<IAdsSupplier>();
    userProgress = container.Resolve<progress::IStoreUserProgress>();
    screenManager = container.Resolve<IScreenManager>();
    screenReferences = container.Resolve<IScreenReferences>();
}

void LevelList::Awake() {
    // The sources are nested: the imported pages are answered by the outermost layer, the others
    // pass through the memory layer to the real source chosen by the unlock mode.
    memory = std::make_shared<Memory>(book);
    const progress::AlbumUnlock mode = ads::Orvek::gameConfig().AlbumUnlock();
    pageSource = ImportedPages::Decorate(
        PageSourceFactory::MakeSourceMemory(PageSourceFactory::MakeRealSource(book, userProgress, mode), userProgress),
        book->Imported());
    if (engine::World* world = GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record("album_source", {{"mode", ModeName(mode)}});
    previewCache = std::make_shared<PreviewCache>();
    previewBuilder = std::make_unique<PreviewBuilder>(book, memory, *this, previewCache);

    LevelButton* buttonTemplate = m_buttonTemplate.Get();
    engine::RectTransform* content = m_contentPanel.Get();
    // The page list is still empty at this point, so Update has nothing to build, and the screen's
    // events are not subscribed.
    if (!buttonTemplate || !content) {
        engine::Log::Error("LevelList", "m_buttonTemplate or m_contentPanel is not set: the album stays empty");
        return;
    }
    // The template is only a pattern for cloning. BuildButton switches each clone on after its
    // page id and event handlers are set.
    buttonTemplate->GetGameObject()->SetActive(false);
    pageIDs = book->GetAlbumPageIDs();  // the book's pages, then the imported ones
    BuildButtonsUpTo(ButtonsAtOnce);

    if (auto* screen = GetComponent<screens::ScreenBehaviour>()) {
        engine::Ref<LevelList> self(this);
        showSubscriptions.emplace_back(screen->PreShow(), [self] {
            if (LevelList* list = self.Get()) list->OnBeforeShow();
        });
        showSubscriptions.emplace_back(screen->PostShow(), [self] {
            if (LevelList* list = self.Get()) list->OnAfterShow();
        });
        requestSubscription = {screen->Requested(), [self](std::shared_ptr<Request> request) {
                                   if (LevelList* list = self.Get()) list->OnRequest(std::move(request));
                               }};
    }
}

void LevelList::Update() {
    if (!HasEveryButton()) BuildButtonsUpTo(int(buttons.size()) + ButtonsPerFrame);
}

// Returns true only if every button had been made before and new pages have now been added; the
// caller then builds them at once. Completeness must be read before the loop, as the added pages
// change it. New pages go to the end, which keeps buttons[i] matched to pageIDs[i], and pages
// already listed are skipped.
bool LevelList::AddImportedPages() {
    // Pages imported while the list was hidden join its end.
    const bool complete = HasEveryButton();
    for (PageID id : book->Imported()->PageIDs())
        if (std::find(pageIDs.begin(), pageIDs.end(), id) == pageIDs.end()) pageIDs.push_back(id);
    return complete && !HasEveryButton();
}

void LevelList::BuildButtonsUpTo(int count) {
    LevelButton* buttonTemplate = m_buttonTemplate.Get();
    engine::RectTransform* content = m_contentPanel.Get();
    if (!buttonTemplate || !content) return;
    // `count` is a total, not a number to add. With 10 buttons made and 25 pages, asking for 30
    // makes 15 more, and asking for 8 makes none. The next page to build is the one at
    // buttons.size(), so buttons must be added in page order and never removed.
    count = std::min(count, int(pageIDs.size()));
    while (int(buttons.size()) < count) BuildButton(pageIDs[buttons.size()]);
}

// Expects the template and the content panel to be set; BuildButtonsUpTo checks both.
void LevelList::BuildButton(PageID id) {
    engine::GameObject* clone = engine::Instantiate(m_buttonTemplate.Get()->GetGameObject(), m_contentPanel.Get()->GetTransform());
    clone->SetName("Page" + id.ToString());
    auto* button = clone->GetComponent<LevelButton>();
    button->SetPageID(id);
    engine::Ref<LevelList> self(this);
    button->Clicked.Subscribe([self](LevelButton& b) {
        if (LevelList* list = self.Get()) list->OnLevelClicked(b);
    });
    // The handler holds the book itself and not the list, so page data still goes back when the
    // list is destroyed before its buttons.
    std::shared_ptr<Book> pages = book;
    button->Destroyed.Subscribe([pages](LevelButton& b) {
        if (b.PageData()) pages->Return(b.PageData());
        b.SetPageData(nullptr);
    });
    // Activation comes before Dress, which gives the button its state and may start its
    // animations.
    clone->SetActive(true);
    buttons.emplace_back(button);
    Dress(*button);
}

// Gives a late button what the existing ones got from RepaintPreview and OnRequest. The state
// steps mirror the loop in RepaintPreview, so a change to one belongs in the other. Before the
// first repaint or request the matching part is skipped.
void LevelList::Dress(LevelButton& button) {
    if (repainted) {
        const bool shown = IsPreviewVisible(button);
        button.SetState(shown, IsLockedByReward(button));
        button.SetUnlockText(pageSource->GetUnlockText(button.PageID()));
        if (shown) previewBuilder->Enqueue(button);
    }
    if (lastRequest) ApplyRequest(button);
}

void LevelList::ApplyRequest(LevelButton& button) {
    const PageID page = button.PageID();
    // The counter moves only for pages that may shake, because && stops before it for the others.
    // With ShakePagesAfter at 3, the first three such pages see 0, 1 and 2 and stay still, and the
    // fourth and later ones shake. This needs one call per button and request, in page order.
    if (!shakingStopped && MayShake(page) && shakeEligibleSeen++ >= lastRequest->ShakePagesAfter) {
        engine::Ref<LevelButton> target(&button);
        engine::Ref<LevelList> self(this);
        // A tap stops the shaking, also of pages whose picture comes after it.
        button.OnPreviewLoaded([self, target] {
            LevelList* list = self.Get();
            LevelButton* b = target.Get();
            if (list && b && !list->shakingStopped) b->Shake(true);
        });
    }
    if (lastRequest->CustomAnimation && page.Index == lastRequest->CustomAnimation->PageIndex) {
        // Hidden until its picture is there; then the request's delegate takes the button over in
        // place of the usual Appear.
        button.HideBeforeAppear();
        engine::Ref<LevelButton> target(&button);
        auto animate = lastRequest->CustomAnimation->AnimationDelegate;
        button.OnPreviewLoaded([target, animate] {
            if (LevelButton* b = target.Get(); b && animate) animate(*b);
        });
    } else if (IsPreviewVisible(page)) {
        // Only pages that will get a picture are hidden. A locked page is not queued for one, so
        // its callback might never come and it would stay at scale 0. If a picture is already set,
        // the button appears at once.
        button.HideBeforeAppear();
        engine::Ref<LevelButton> target(&button);
        button.OnPreviewLoaded([target] {
            if (LevelButton* b = target.Get()) b->Appear(nullptr);
        });
    }
}

void LevelList::OnDestroy() {
    // The builder was given a reference to this list, so it is shut down before the list goes. It
    // is null if Awake never ran.
    if (previewBuilder) previewBuilder->Dispose();
}

// Null for a position outside the list, for a page whose button is not made yet, and for a button
// that is gone.
LevelButton* LevelList::Button(int index) const {
    if (index < 0 || index >= int(buttons.size())) return nullptr;
    return buttons[size_t(index)].Get();
}

bool LevelList::IsPreviewVisible(PageID page) { return pageSource->IsUnlocked(page) || pageSource->IsRewarded(page); }

// The source says whether a page is a reward page, the progress store whether the player has
// earned it. Until then the page is shown with its badge and a tap plays the advert; once it is
// unlocked the badge goes. MayShake asks the source alone, so a page it still calls rewarded does
// not shake even after being earned.
bool LevelList::IsLockedByReward(PageID page) { return pageSource->IsRewarded(page) && !userProgress->IsUnlocked(page); }

bool LevelList::MayShake(PageID page) { return pageSource->IsUnlocked(page) && !pageSource->IsRewarded(page); }

bool LevelList::IsPreviewVisible(LevelButton& button) { return IsPreviewVisible(button.PageID()); }

bool LevelList::IsLockedByReward(LevelButton& button) { return IsLockedByReward(button.PageID()); }

void LevelList::RepaintPreview() {
    // From now on BuildButton gives new buttons their state as well; until the first repaint they
    // are left undressed.
    repainted = true;
    std::vector<LevelButton*> visible;
    for (auto& ref : buttons) {
        LevelButton* button = ref.Get();
        if (!button) continue;
        const bool shown = IsPreviewVisible(*button);
        button->SetState(shown, IsLockedByReward(*button));
        button->SetUnlockText(pageSource->GetUnlockText(button->PageID()));
        if (shown) visible.push_back(button);
    }
    // Visible pages are handed over together, in list order, after all states are set.
    previewBuilder->Enqueue(visible);
    // Every page's state, made or not yet: the list is the book's.
    nlohmann::json states = nlohmann::json::array();
    for (PageID page : pageIDs) {
        const bool shown = IsPreviewVisible(page);
        // "reward" has to be tested before "open", since a reward page still to be earned counts
        // as shown too.
        states.push_back(!shown ? "locked" : IsLockedByReward(page) ? "reward" : "open");
    }
    if (engine::World* world = GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record("album_repaint", {{"pages", states}});
}

void LevelList::OnBeforeShow() {
    // A drawing imported while the album was hidden gets its button now (made
    // after the repaint, which it then takes as it is made), or with the rest
    // when buttons are still being made.
    const bool buildNow = AddImportedPages();
    // Taps are blocked while the screen is coming in; OnAfterShow allows them again.
    if (engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetInteractable(false);
    RepaintPreview();
    if (buildNow) BuildButtonsUpTo(int(pageIDs.size()));
}

void LevelList::OnAfterShow() {
    if (engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetInteractable(true);
}

void LevelList::OnRequest(std::shared_ptr<Request> request) {
    auto album = std::dynamic_pointer_cast<AlbumRequest>(request);
    // Any other kind of request, or none, leaves the previous album request in force and does not
    // scroll.
    if (!album) return;

    // These three must be set before any ApplyRequest below, which reads the request, counts from
    // zero and skips shaking while the stop flag is on.
    lastRequest = album;
    shakeEligibleSeen = 0;
    shakingStopped = false;
    // The pages the request names need their buttons now: the focused one to scroll to
    // (with a screenful after it), the animated one to hand over.
    const int pages = int(pageIDs.size());
    int needed = std::clamp(album->FocusOnPage, 0, pages) + ButtonsAtOnce;
    // With 30 pages, PageIndex 12 asks for 13 buttons. An imported page's index is a billion or
    // more, so it is cut to 29 and asks for all 30, which includes the imported pages at the end.
    // The lower bound is -1 so that an empty list still gives std::clamp a valid range, and a
    // negative index asks for nothing.
    if (album->CustomAnimation) needed = std::max(needed, std::clamp(album->CustomAnimation->PageIndex, -1, pages - 1) + 1);
    const int before = int(buttons.size());
    // Existing buttons take the request first and new ones take it in BuildButton. That way each
    // gets it once and the shake counter runs in page order.
    for (int i = 0; i < before; ++i)
        if (LevelButton* button = buttons[size_t(i)].Get()) ApplyRequest(*button);
    BuildButtonsUpTo(needed);  // dressed with the request as they are made

    // After this frame's layout, so that the grid has its columns for the screen's size.
    StartRoutine(ScrollAfterLayout(album->FocusOnPage));
    ads::Orvek::trackScreen(ScreenTrackTag, "");
}


engine::Routine LevelList::ScrollAfterLayout(int index) {
    ScrollTo(index);
    co_await engine::NextFrame{};
    ScrollTo(index);
}

void LevelList::ScrollTo(int index) {
    // The index is a position in the list. A negative one, or one past the last button, finds no
    // button and the list stays where it is.
    LevelButton* target = Button(index);
    engine::ScrollRect* scroll = m_scrollRect.Get();
    engine::RectTransform* content = m_contentPanel.Get();
    if (!target || !scroll || !content) return;
    // The positions read below come from the layout, so it is brought up to date first; otherwise
    // buttons just added would still have their old places.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    if (engine::World* world = GetGameObject()->GetWorld()) engine::Canvas::ForceUpdateCanvases(*world);
    auto* viewRect = scroll->GetGameObject()->GetComponent<engine::RectTransform>();
    auto* targetRect = target->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!viewRect || !targetRect) return;
    // The content's top and the target's top edge, in the scroll view's space: the
    // target comes to where the content's top is, within the range the content can
    // scroll (so the first row stays where it is and the last does not overshoot).
    engine::Transform* view = viewRect->GetTransform();
    const float contentTop = view->InverseTransformPoint(content->GetWorldCorners()[1]).y;
    // The target may be hidden at scale 0 waiting to appear: take its top from its unscaled size.
    const float targetTop = view->InverseTransformPoint(targetRect->GetTransform()->Position()).y +
                            targetRect->Size().y * (1.0f - targetRect->Pivot().y);
    // Content shorter than the view gives 0 here, so the clamp below keeps it at the top.
    const float overflow = std::max(0.0f, content->Size().y - viewRect->Size().y);
    const engine::Vector2 current = content->AnchoredPosition();
    const float wanted = current.y + (contentTop - targetTop) - GridTopPadding(*content);
    content->SetAnchoredPosition({current.x, std::clamp(wanted, 0.0f, overflow)});
}

void LevelList::OnBackClicked() {
    if (engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetInteractable(false);
    screenManager->Pop(nullptr);
}

void LevelList::OnLevelClicked(LevelButton& button) {
    if (IsLockedByReward(button)) StartRoutine(RewardUnlock(engine::Ref<LevelButton>(&button)));
    else ShowAssociatedPage(button);
}

// The Ref is taken by value, so the coroutine keeps its own copy across the wait. The button may
// be destroyed while the advert plays, so it is looked up again afterwards, and without it nothing
// is unlocked.
engine::Routine LevelList::RewardUnlock(engine::Ref<LevelButton> buttonRef) {
    if (LevelButton* b = buttonRef.Get()) b->ShowRewardLoading();
    co_await adsSupplier->PlayReward(OrvekConstants::REWARD_SPECIAL_PAGE);
    LevelButton* button = buttonRef.Get();
    if (!button) co_return;
    button->HideRewardLoading();
    if (adsSupplier->WasRewardSkipped()) {
        Record("album_reward", "skipped", button->PageID().Index);
        co_return;
    }
    // The unlock is stored before the page opens, so the next repaint finds the page earned and
    // drops the badge.
    userProgress->Unlock(button->PageID());
    ads::Orvek::trackEvent(RewardUnlockEvent, button->PageID().ToString());
    Record("album_reward", "unlocked", button->PageID().Index);
    ShowAssociatedPage(*button);
}

// A finished page opens on the completed screen, growing from the button's own rectangle, and any
// other page opens for coloring. In both cases the shaking ends and stays off until the next album
// request.
void LevelList::ShowAssociatedPage(LevelButton& button) {
    if (memory->Load(button.PageID()).IsFinished()) {
        auto request = std::make_shared<CompletedScreenRequest>();
        request->RevealTime = 0.25f;
        request->StartingFrame = button.GetGameObject()->GetComponent<engine::RectTransform>();
        request->Page = button.PageID();
        Record("album_open", "completed", button.PageID().Index);
        screenReferences->Get(m_completedScreen)->Push(request, nullptr);
    } else {
        OpenColoringScreen(button);
    }
    StopShaking();
}

void LevelList::OpenColoringScreen(LevelButton& button) {
    adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_BEFORE_COLORING_START, nullptr);
    const engine::Vector3 position = button.GetTransform()->Position();
    engine::Ref<LevelList> self(this);
    engine::Ref<LevelButton> target(&button);
    auto request = std::make_shared<game::ColoringRequest>(
        button.PageID(), engine::Vector2{position.x, position.y},
        [self, target](std::shared_ptr<const coloring::PageData>) {
            // RepaintPreview queues every visible page, so the page just coloured is put in front
            // only after it; its new picture then does not wait for the others.
            LevelList* list = self.Get();
            if (!list) return;
            list->GetGameObject()->SetActive(true);
            if (engine::CanvasGroup* group = list->m_canvasGroup.Get()) group->SetAlpha(1.0f);
            list->RepaintPreview();
            if (LevelButton* b = target.Get()) list->previewBuilder->EnqueuePrioritized(*b);
        },
        [target](std::shared_ptr<const coloring::PageData>) {
            if (LevelButton* b = target.Get()) b->Bump();
        },
        [self, target](std::shared_ptr<coloring::Canvas> canvas) {
            if (LevelList* list = self.Get()) list->OnGiveUp(target, canvas);
        });
    Record("album_open", "coloring", button.PageID().Index);
    screenReferences->Get(m_coloringScreen)->Push(request, nullptr);
}

// Shows the canvas as the page's picture right away, without the preview builder. With no canvas
// or no button left, the old picture stays.
void LevelList::OnGiveUp(engine::Ref<LevelButton> buttonRef, const std::shared_ptr<coloring::Canvas>& canvas) {
    LevelButton* button = buttonRef.Get();
    if (!button || !canvas) return;
    auto preview = CanvasToPreview::CreatePreviewTexture(*painter, *canvas);
    try {
        previewCache->SetCachedPreview(button->PageID(), {preview, nullptr});
    } catch (const std::exception& e) {
        // A full disk costs the snapshot of the next run, not this one.
        engine::Log::Error("LevelList", std::string("cannot store the page's snapshot: ") + e.what());
    }
    // Outside the try block, so the player sees the new picture even when storing it failed. The
    // snapshot takes the place of artwork and line art together, hence the null lines.
    button->SetPreview(preview, nullptr);
    if (engine::World* world = GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record("album_preview", {{"page", button->PageID().Index}, {"picture", "snapshot"}});
}

void LevelList::StopShaking() {
    // Set before the loop because Shake(false) does nothing for a button that is not shaking yet.
    // The flag stops those still waiting for a picture and those not made yet.
    shakingStopped = true;
    for (auto& ref : buttons)
        if (LevelButton* b = ref.Get()) b->Shake(false);
}

// Writes a newly made PageProgress over the saved one of each page in GetPageIDs, sized by that
// page's blob count. Unlocks in the progress store are not touched here.
void LevelList::ForgetEverything() {
    for (PageID id : book->GetPageIDs()) memory->Save(id, PageProgress(book->GetPageMetadata(id).BlobCount()));
    RepaintPreview();
}

void LevelList::RepaintSinglePreview(LevelButton& button) { previewBuilder->EnqueuePrioritized(button); }

// `page` is the page's own Index, not its position in the list; the two differ for imported pages.
// Nothing is recorded when the object is in no world.
void LevelList::Record(const std::string& type, const std::string& detail, int page) {
    if (engine::World* world = GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record(type, {{"what", detail}, {"page", page}});
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::LevelList, "AlbumLevelList")
