/*
 * Plays one coloring request at a time, with the request and its loaded page as shared state.
 * OnRequest stores the request and starts the load, and Paint and Finish write progress through
 * the memory. Finish and Back first take the request out of the member, then pop the screen, run
 * the callbacks and release the page last. With no request, Paint and Finish do nothing.
 */
#include "game/album/ColoringScreenStandIn.h"

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "game/album/Book.h"
#include "game/album/Memory.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/IPainter.h"
#include "game/coloring/engine/PageData.h"
#include "game/contracts/IScreenManager.h"
#include "game/screens/ScreenBehaviour.h"

namespace game::album {

void ColoringScreenStandIn::Reflect(engine::TypeBuilder<ColoringScreenStandIn>& t) {
    t.Method("Paint", &ColoringScreenStandIn::Paint)
        .Method("Finish", &ColoringScreenStandIn::Finish)
        .Method("Back", &ColoringScreenStandIn::Back);
}

void ColoringScreenStandIn::Inject(engine::Container& container) {
    book = container.Resolve<Book>();
    painter = container.Resolve<coloring::IPainter>();
    screenManager = container.Resolve<IScreenManager>();
}

void ColoringScreenStandIn::Awake() {
    memory = std::make_shared<Memory>(book);
    if (auto* screen = GetComponent<screens::ScreenBehaviour>()) {
        // The subscription holds a Ref and looks it up at each call, so a request raised after the
        // component is gone is ignored.
        engine::Ref<ColoringScreenStandIn> self(this);
        requestSubscription = {screen->Requested(), [self](std::shared_ptr<Request> r) {
                                   if (auto* standIn = self.Get()) standIn->OnRequest(std::move(r));
                               }};
    }
}

void ColoringScreenStandIn::OnDestroy() { ReleasePage(); }

// Clearing the member makes a second call do nothing, so one load is not given back twice.
void ColoringScreenStandIn::ReleasePage() {
    if (page) book->Return(page);
    page = nullptr;
}

void ColoringScreenStandIn::OnRequest(std::shared_ptr<Request> r) {
    // Has to come before the new load: the load callback keeps its data only while page is empty,
    // and it may run inside LoadPageData.
    ReleasePage();
    request = std::dynamic_pointer_cast<coloring::ColoringRequest>(r);
    if (!request) return;
    engine::Ref<ColoringScreenStandIn> self(this);
    const PageID wanted = request->Page();
    book->LoadPageData(wanted, [self, wanted](std::shared_ptr<const coloring::PageData> data) {
        auto* standIn = self.Get();
        if (!standIn) return;
        // Keeps the data only if its page is still wanted and none is held. When page 3 is asked
        // for and then page 5 before 3 arrives, 3 is given back on arrival and 5 is kept.
        if (standIn->request && standIn->request->Page() == wanted && !standIn->page) standIn->page = std::move(data);
        else if (data) standIn->book->Return(data);
    });
}

void ColoringScreenStandIn::Paint() {
    if (!request) return;
    PageProgress progress = memory->Load(request->Page());
    // Paints the first open blob and stops: states 1, 0, 0 become 1, 1, 0. When all are painted
    // nothing is saved, but the trace is still recorded.
    for (int i = 0; i < progress.Count(); ++i) {
        if (progress[i]) continue;
        progress.SetState(i, true);
        memory->Save(request->Page(), progress);
        break;
    }
    if (engine::World* world = GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record("coloring_standin_paint",
                                              {{"page", request->Page().Index}, {"progress", progress.ToString()}});
}

void ColoringScreenStandIn::Finish() {
    if (!request) return;
    PageProgress progress = memory->Load(request->Page());
    for (int i = 0; i < progress.Count(); ++i) progress.SetState(i, true);
    memory->Save(request->Page(), progress);
    // The local copy keeps the callbacks alive, while the cleared member stops a further Paint or
    // Finish from acting on a finished request.
    auto done = request;
    request = nullptr;
    screenManager->Pop(nullptr);
    // The callbacks run before the page is released. They receive null if the page has not loaded
    // yet.
    if (done->WinCallback()) done->WinCallback()(page);
    if (done->WinBumpCallback()) done->WinBumpCallback()(page);
    ReleasePage();
}

void ColoringScreenStandIn::Back() {
    auto left = request;
    request = nullptr;
    screenManager->Pop(nullptr);
    // Without a loaded page there is nothing to build a canvas from, so the screen just pops.
    if (left && page && left->GiveUpCallback()) {
        // The canvas as the player left it: the painted blobs revealed.
        auto canvas = painter->CreateCanvas({page, coloring::CanvasLayers::PreviewSetup});
        const PageProgress progress = memory->Load(left->Page());
        const auto colors = page->AllBlobColors();
        std::vector<engine::Color> painted;
        // Bounded by the shorter list, so 5 saved states and 4 colors give 4 steps and no read
        // past the end.
        for (int i = 0; i < progress.Count() && i < int(colors.size()); ++i)
            if (progress[i]) painted.push_back(colors[size_t(i)]);
        painter->PaintBatch(*canvas, painted);
        // Called before FinishCanvas, so the receiver gets the canvas while the painter still
        // keeps it.
        left->GiveUpCallback()(canvas);
        painter->FinishCanvas(*canvas);
    }
    ReleasePage();
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::ColoringScreenStandIn, "ColoringScreenStandIn")
