/*
 * Runs the play of one page, from restoring saved paint to the win. SetPage builds the canvas,
 * repaints what the tracker remembers and selects a color; TryPaint checks a tap against that
 * color, starts the paint animation and reports the region to the tracker. The tracker's
 * completion events move the selection on or start the win, which goes from the camera's return
 * through the win animation to an ad and the screen's closing. The canvas, page, selection and two
 * running animations belong together, and ClearState drops them as one.
 */
#include "game/coloring/play/ColoringController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/gfx/Texture2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "game/album/Book.h"
#include "game/album/Memory.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/CanvasUIDisplay.h"
#include "game/coloring/engine/IPainter.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/engine/Utility.h"
#include "game/coloring/play/HintController.h"
#include "game/coloring/play/HintMaterialDisplay.h"
#include "game/coloring/play/PinchController.h"
#include "game/coloring/play/RewardedHintButton.h"
#include "game/coloring/play/TrackerGroupProgress.h"
#include "game/coloring/play/TutorialTracker.h"
#include "game/coloring/play/WinSequence.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ColoringController, "ColoringController")

namespace game::coloring {

void ColoringController::Reflect(engine::TypeBuilder<ColoringController>& t) {
    t.Field("m_floodTime", &ColoringController::m_floodTime)
        .Field("m_highlightBlend", &ColoringController::m_highlightBlend)
        .Field("m_backgroundColor", &ColoringController::m_backgroundColor)
        .Field("m_display", &ColoringController::m_display)
        .Field("m_pinchController", &ColoringController::m_pinchController)
        .Field("m_hintDisplay", &ColoringController::m_hintDisplay)
        .Field("m_winSequence", &ColoringController::m_winSequence)
        .Field("m_hintButton", &ColoringController::m_hintButton)
        .Method("ShowRewardedHint", &ColoringController::ShowRewardedHint)
        .Method("ResetLevel", &ColoringController::ResetLevel)
        .Method("FinishAnimations", &ColoringController::FinishAnimations);
}

ColoringController::ColoringController() = default;
ColoringController::~ColoringController() = default;

void ColoringController::Inject(engine::Container& container) {
    adsSupplier_ = container.Resolve<IAdsSupplier>();
    book_ = container.Resolve<album::Book>();
    painter_ = container.Resolve<IPainter>();
    screenManager_ = container.Resolve<IScreenManager>();
    userProgress_ = container.Resolve<progress::IStoreUserProgress>();
}

void ColoringController::Awake() {
    tracker_ = std::make_unique<ProgressTracker>(std::make_shared<album::Memory>(book_));
    tracker_->GroupCompleted.Subscribe([this](const BlobGroup& group) { OnColorCompleted(group); });
    tracker_->PageCompleted.Subscribe([this] { OnPageCompleted(); });
    groupProgress_ = std::make_unique<TrackerGroupProgress>(*tracker_);
    // Made after the subscriptions above, so the tutorial hears each completion second.
    tutorialTracker_ = std::make_unique<TutorialTracker>(*userProgress_, *groupProgress_);
    // Hints need both the display and the camera; without either there is no hint controller, and
    // the code below tests for it before each use.
    if (m_hintDisplay && m_pinchController) {
        hintController_ = std::make_unique<HintController>(*m_hintDisplay, *m_pinchController, *groupProgress_);
        hintController_->HintChanged.Subscribe([this] { HintChanged.Raise(); });
    }
    if (m_hintButton) m_hintButton->Attach(*this);
    TintColored.Subscribe([this](const BlobGroup&) {
        // Haptic hook: the light tap of a painted region plays here once the vibrator is on the screen.
    });
}

// Without a hint controller the answer is the default request, so callers need no check of their
// own.
const HintRequest& ColoringController::CurrentHint() const {
    return hintController_ ? hintController_->CurrentHint() : HintRequest::Default;
}

void ColoringController::ShowRewardedHint() {
    if (hintController_) hintController_->SetHint(HintRequest::Rewarded);
}

void ColoringController::OnDestroy() { ClearState(); }

// The page index goes into each record; with an empty key the value is left out.
void ColoringController::Record(const std::string& type, const std::string& key, int value) {
    engine::Trace::Json fields = {{"page", pageID_.Index}};
    if (!key.empty()) fields[key] = value;
    GetGameObject()->GetWorld()->System<engine::Trace>().Record(type, fields);
}

// One-based position in the page's palette, 0 without a page or a match. Groups are matched by
// address, so a copy of a group gives 0.
int ColoringController::NumberOf(const BlobGroup& group) const {
    if (!page_) return 0;
    const auto& palette = page_->Palette();
    for (size_t i = 0; i < palette.size(); ++i)
        if (&palette[i] == &group) return int(i) + 1;
    return 0;
}

// The order matters: the old state is cleared first, the tracker gets its target before it is
// asked for colored regions, and those are on the canvas before a color is highlighted. Taking the
// page by value keeps it alive when ResetLevel passes page_, which ClearState resets.
void ColoringController::SetPage(album::PageID id, std::shared_ptr<const PageData> newPage) {
    ClearState();
    pageID_ = id;
    page_ = std::move(newPage);
    CreateCanvasParameters parameters(page_, CanvasLayers::PlaySetup);
    parameters.BackgroundColor = m_backgroundColor;
    canvas_ = painter_->CreateCanvas(parameters);
    tracker_->SetTarget(pageID_, page_);
    const auto colored = tracker_->GetColoredBlobs();
    // Regions from an earlier session go on in one batch, with no paint animation.
    painter_->PaintBatch(*canvas_, colored);
    if (tracker_->IsCompleted()) {
        // The album opens only unfinished pages; a finished one shows as it is.
        engine::Log::Warning("ColoringController", "page {} is complete already", pageID_.ToString());
    } else {
        // Also creates the highlight animation and the selection that the next two checks test. A
        // finished page has neither after ClearState, so it gets no display call and no opening
        // hint.
        SelectColor(tracker_->GetFirstNotCompleted());
    }
    if (m_display && highlightAnimation_) m_display->Display(*canvas_);
    if (hintController_ && selectedGroup_) {
        // The opening hint flies the camera in to the first clean region of the selected color.
        HintRequest opening = tutorialTracker_->BlobsLeftToCompleteTutorial() > 0 ? HintRequest::Tutorial : HintRequest::Default;
        opening.Autopilot = AutopilotType::ToFirstBlob;
        opening.AutopilotStyle = AutopilotStyle::Intro;
        hintController_->SetHint(opening);
    }
    Record("coloring_started", "painted", int(colored.size()));
    LevelStarted.Raise();
}

// Selecting the current group again does nothing, and nothing is selected before a canvas exists.
// The group is kept by address, so it must outlive the selection.
void ColoringController::SelectColor(const BlobGroup& group) {
    if (selectedGroup_ == &group || !canvas_) return;
    selectedGroup_ = &group;
    // Set before ColorSelected is raised, so listeners find the hint controller already on the new
    // group.
    if (hintController_) hintController_->currentGroup = group;
    // The previous highlight is brought to its end before its handle is replaced; afterwards
    // nothing here could finish it.
    if (highlightAnimation_ && !highlightAnimation_->IsFinished()) painter_->FinishAnimation(highlightAnimation_);
    const auto colors = group.BlobColors();
    highlightAnimation_ = painter_->HighlightBlob(*canvas_, colors, m_highlightBlend);
    StartRoutine(CanvasAnimation::Run(highlightAnimation_));
    Record("coloring_color_selected", "color", NumberOf(group));
    ColorSelected.Raise(group);
}

// A tap counts only on a region of the selected color that is not painted yet; any other tap is
// ignored without a record.
void ColoringController::TryPaint(engine::Vector2 pos) {
    if (!page_ || !canvas_ || !selectedGroup_ || tracker_->IsCompleted()) return;
    // The mask gives each region its identity: the color sampled here selects the region for the
    // painter and the tracker alike.
    const engine::Color tapped = page_->MaskTexture()->GetPixelBilinear(pos.x, pos.y);
    if (!Utility::Compare(tapped, *selectedGroup_) || tracker_->IsColored(tapped)) return;
    if (paintAnimation_ && !paintAnimation_->IsFinished()) painter_->FinishAnimation(paintAnimation_);
    paintAnimation_ = painter_->PaintBlob(*canvas_, tapped, pos, m_floodTime);
    StartRoutine(CanvasAnimation::Run(paintAnimation_));
    const BlobGroup& group = *selectedGroup_;
    // Recorded and raised before the tracker hears of the region, so these come ahead of any
    // completion the tracker reports for it.
    Record("coloring_region_painted", "color", NumberOf(group));
    TintColored.Raise(group);
    tracker_->TrackPaint(tapped);
    // What the store holds now, read back: a restart resumes from exactly this.
    const std::string stored = engine::Prefs::GetString(album::Memory::Key(pageID_));
    // Counts the painted marks in the stored string, so the record reflects the saved state and
    // not the tracker's own.
    Record("coloring_progress_saved", "painted", int(std::count(stored.begin(), stored.end(), album::PageProgress::Painted)));
}

// The next color is selected first, so the hint controller and the ColorCompleted listeners
// already see the new selection. When this group was the last one, the selection stays as it is,
// since no unfinished group remains.
void ColoringController::OnColorCompleted(const BlobGroup& group) {
    if (!tracker_->IsCompleted()) SelectColor(tracker_->GetFirstNotCompleted());
    if (hintController_) hintController_->OnGroupCompleted(group);
    Record("coloring_color_completed", "color", NumberOf(group));
    ColorCompleted.Raise(group);
}

void ColoringController::OnPageCompleted() {
    // The camera may come back after this controller is gone, so the callback checks the watch
    // before it touches any member.
    const auto alive = liveness_.Watch();
    auto returned = [this, alive] {
        if (alive.Alive()) OnCameraReturned();
    };
    Record("coloring_win_started");
    if (m_pinchController) {
        m_pinchController->ReposeAnimated(returned);
        WinStarted.Raise();
    } else {
        // With no camera to wait for, the win goes straight on, still raising WinStarted before
        // the next stage.
        WinStarted.Raise();
        returned();
    }
}

void ColoringController::OnCameraReturned() {
    // ClearState may have run while the camera was returning; without a canvas the win stops here.
    if (!canvas_) return;
    // The last region's flood may still be running, and it has to be complete before the win
    // animation takes over the canvas.
    if (paintAnimation_ && !paintAnimation_->IsFinished()) painter_->FinishAnimation(paintAnimation_);
    // Stays hidden until ClearState turns it on again for the next page.
    if (m_display) m_display->GetGameObject()->SetActive(false);
    const auto alive = liveness_.Watch();
    auto ended = [this, alive] {
        if (alive.Alive()) OnWinAnimationEnded();
    };
    if (m_winSequence)
        m_winSequence->Animate(canvas_, ended);
    else
        ended();
}

// Last stage of the win: listeners hear WinEnded before the screen is popped.
void ColoringController::OnWinAnimationEnded() {
    adsSupplier_->PlayInterstitial("ad_interstitial_afterColoringWin", nullptr);
    Record("coloring_win_ended");
    WinEnded.Raise();
    screenManager_->Pop(nullptr);
}

void ColoringController::ResetLevel() {
    if (!page_) return;
    // The progress must be wiped while the tracker still has its target, since SetPage clears the
    // tracker and then paints whatever it remembers.
    tracker_->ResetProgress();
    SetPage(pageID_, page_);
}

void ColoringController::FinishAnimations() {
    if (canvas_) painter_->FinishAllAnimations(*canvas_);
}

// Animations are finished before the canvas they draw on, and the selection is dropped before the
// page whose palette it is matched against. Empty members are skipped, so a second call, or one
// before the first page, is fine.
void ColoringController::ClearState() {
    if (!painter_ || !tracker_) return;  // never injected or never awake
    if (paintAnimation_) painter_->FinishAnimation(paintAnimation_);
    paintAnimation_.reset();
    if (highlightAnimation_) painter_->FinishAnimation(highlightAnimation_);
    highlightAnimation_.reset();
    if (canvas_) painter_->FinishCanvas(*canvas_);
    canvas_.reset();
    selectedGroup_ = nullptr;
    tracker_->Clear();
    page_.reset();
    if (m_pinchController) m_pinchController->Repose();
    if (m_display) m_display->GetGameObject()->SetActive(true);
}

}  // namespace game::coloring
