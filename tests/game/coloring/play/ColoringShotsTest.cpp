// A small coloring screen drawn headless: a shipped page in the camera's
// viewport, zoomed in by the opening flight with the tutorial hint on the
// selected color, and the win's paper flooding and flying away. Set
// COLORING_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/gfx/Png.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/CanvasUIDisplay.h"
#include "game/coloring/engine/LabelLayerDisplay.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/play/HintController.h"
#include "game/coloring/play/HintMaterialDisplay.h"
#include "game/coloring/play/PaperIkTarget.h"
#include "game/coloring/play/PaperTextureSwapper.h"
#include "game/coloring/play/PinchController.h"
#include "game/coloring/play/WinSequence.h"
#include "HintFakes.h"

namespace game::coloring::testing {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Fills the display's label slot with a layer that draws nothing, so the pictures show the page
// without numbers on its regions.
class NoLabels : public LabelLayerDisplay {
public:
    void Display(Canvas&) override {}
};

// The page's progress as the hints read it, from a set of painted blobs.
class PageProgressView : public IGroupProgress {
public:
    explicit PageProgressView(const PageData& page) : page_(page) {}
    // Walks the group in its own order and gives the first region whose key is not in `painted`,
    // or nothing when all of them are. The key folds the three color channels into one float, and
    // `Paint` has to build it with the same formula, or a painted region would still count as
    // clean.
    std::optional<Blob> GetFirstNotCompletedBlob(const BlobGroup& group) const override {
        for (const Blob& b : group.Blobs())
            if (!painted.count(b.MaskColor().r * 1e6f + b.MaskColor().g * 1e3f + b.MaskColor().b)) return b;
        return std::nullopt;
    }
    // Stays 0 however much is painted, and `Paint` never raises `completed`, so nothing in this
    // view reports a finished color to the hints.
    int32_t CountCompletedGroups() const override { return 0; }
    engine::Event<const BlobGroup&>& GroupCompletedEvent() override { return completed; }
    void Paint(const Blob& b) { painted.insert(b.MaskColor().r * 1e6f + b.MaskColor().g * 1e3f + b.MaskColor().b); }
    std::set<float> painted;
    engine::Event<const BlobGroup&> completed;

private:
    const PageData& page_;
};

class ColoringShotsTest : public ::testing::Test {
protected:
    static constexpr int W = 540, H = 960;

    void SetUp() override {
        // The screen gets the same size as the offscreen target made next, so layout and pictures
        // agree on 540 x 960.
        engine::Screen::SetSize(W, H);
        world.System<engine::Presenter>().CreateOffscreen(W, H);
        // An aliasing pointer with an empty owner: it points at the fixture's own painter but
        // counts no references and deletes nothing when the container lets it go. An ordinary
        // shared_ptr would try to delete a member.
        world.GetContainer().BindInstance<IPainter>(std::shared_ptr<IPainter>(std::shared_ptr<void>{}, &painter));
        page = PageData::Load(engine::Content::Root() / "pages" / "sailboat" / "page.json");
        // This one canvas serves the whole test: the groups are painted on it, the display shows
        // it, and the win gets it at the end.
        canvas = painter.CreateCanvas({page, CanvasLayers::PlaySetup});

        ui = world.CreateGameObject("UI")->AddComponent<engine::Canvas>();
        auto* background = Child("Background", ui->GetGameObject(), {0, 0}, {W, H});
        background->GetGameObject()->AddComponent<engine::Image>()->SetColor({0.93f, 0.9f, 0.85f, 1});
        viewport = Child("Viewport", ui->GetGameObject(), {0, 60}, {W, W});
        viewport->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
        viewport->GetGameObject()->AddComponent<engine::RectMask2D>();
        // The camera moves and scales this object and not the viewport. At scale 2 the content is
        // 1080 wide behind a 540 opening, which is why the mask sits on the viewport.
        content = Child("Content", viewport->GetGameObject(), {0, 0}, {W, W});
        // Makes a layer of the page's full size as a child of the content, so all the layers move
        // and zoom together when the camera changes their parent.
        auto layer = [&](const char* name) {
            RectTransform* r = Child(name, content->GetGameObject(), {0, 0}, {W, W});
            r->StretchToParent();
            return r->GetGameObject()->AddComponent<engine::RawImage>();
        };
        display = content->GetGameObject()->AddComponent<CanvasUIDisplay>();
        display->m_highlightLayer = layer("Highlight");
        display->m_labelLayer = content->GetGameObject()->AddComponent<NoLabels>();
        display->m_mainLayer = layer("Color");
        display->m_linesLayer = layer("Lines");

        camera = viewport->GetGameObject()->AddComponent<PinchController>();
        camera->m_transform = content;
        // The square runs from -270 to 270 on both axes, so it is centred on the origin and as
        // large as the viewport.
        camera->m_scrollRect = {-W / 2.0f, -W / 2.0f, float(W), float(W)};
        AutopilotCurves intro;
        // Both curves rise from 0 at time 0 to 1 at time 1. The test then runs the world for 1.5
        // after starting a flight, which leaves time to spare; longer curves would need longer
        // runs there.
        intro.m_position = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        intro.m_scale = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        camera->m_introCurves = camera->m_outroCurves = intro;
        camera->m_jumpCurves.m_position = intro.m_position;
        camera->m_jumpCurves.m_scale = engine::AnimationCurve({{0, 0}, {0.5f, 0}, {1, 0}});
        hintLook = content->GetGameObject()->AddComponent<HintMaterialDisplay>();
        // The hint's look and the page display share this image: the display shows the highlight
        // in it, and the hint changes the material it is drawn with.
        hintLook->m_highlightRenderer = display->m_highlightLayer;
        // The first tick comes only after the whole screen is wired, so no component is ticked
        // with its references still null.
        world.Tick();
    }
    // The object is parented before it gets its RectTransform, so size and position are set with
    // the parent already in place. The world owns the object; the returned pointer is only
    // borrowed.
    RectTransform* Child(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* go = world.CreateGameObject(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->m_sizeDelta = size;
        r->SetAnchoredPosition(position);
        return r;
    }
    // Rendering and capture run even when no folder is set, so the drawing code is exercised on
    // each run and only the file is optional. Nothing is ticked here, so taking a picture does not
    // move the scene on in time.
    engine::gfx::Texture2D Shot(const char* name) {
        world.System<engine::Presenter>().Render();
        engine::gfx::Texture2D shot = world.System<engine::Presenter>().Capture();
        if (const char* dir = std::getenv("COLORING_SCREENSHOT_DIR")) engine::gfx::Png::Save(std::filesystem::path(dir) / name, shot);
        return shot;
    }
    // Paints a whole color on the canvas and records it in the progress view. The two are
    // separate, and the hints read only the progress, so painting one without the other would send
    // a hint to a region that already looks painted. Each animation is finished on the spot, so no
    // world time passes.
    void PaintGroup(int group, PageProgressView& progress) {
        for (const Blob& b : page->Palette()[size_t(group)].Blobs()) {
            painter.FinishAnimation(painter.PaintBlob(*canvas, b.MaskColor(), b.CenterPosition(), 0.5f));
            progress.Paint(b);
        }
    }

    engine::World world;
    Painter painter{PainterShaders::Default()};
    std::shared_ptr<const PageData> page;
    std::shared_ptr<Canvas> canvas;
    engine::Canvas* ui = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    CanvasUIDisplay* display = nullptr;
    PinchController* camera = nullptr;
    HintMaterialDisplay* hintLook = nullptr;
};

TEST_F(ColoringShotsTest, ZoomedPageWithTheTutorialHintThenTheWin) {
    PageProgressView progress(*page);
    // Colors 0 to 2 are done, which makes color 3 the next one to paint. The page therefore needs
    // at least four groups.
    for (int g = 0; g < 3; ++g) PaintGroup(g, progress);
    const BlobGroup& selected = page->Palette()[3];
    // The highlight covers all regions of the selected color and is finished at once, so the first
    // picture shows it complete and not partway in.
    painter.FinishAnimation(painter.HighlightBlob(*canvas, selected.BlobColors(), 0.3f));
    display->Display(*canvas);
    Shot("coloring-start.png");

    // The page opens: the tutorial hint flies in to the selected color's first clean region.
    camera->Repose();
    HintController hints(*hintLook, *camera, progress);
    // Must be set before `SetHint`, which looks for its flight target in the current group.
    hints.currentGroup = selected;
    HintRequest opening = HintRequest::Tutorial;
    // Only the style of the flight is changed. The tutorial request already asks for a flight by
    // itself, as the autopilot check right after `SetHint` confirms.
    opening.AutopilotStyle = AutopilotStyle::Intro;
    hints.SetHint(opening);
    EXPECT_TRUE(camera->IsOnAutopilot());
    world.RunFor(1.5);
    EXPECT_NEAR(camera->CurrentScale(), 2.0f, 1e-3f);
    // None of this color is painted yet, so its first clean region is simply the first in the
    // group.
    const Vector2 target = selected.Blobs()[0].CenterPosition();
    // The region's centre is in the middle of the viewport, or as near as the edges allow.
    const Vector3 shown = content->TransformPoint({(target.x - 0.5f) * W * 2, (target.y - 0.5f) * W * 2, 0});
    const Vector3 middle = viewport->TransformPoint({0, 0, 0});
    // The bound is half the viewport's side, 270, so the check asks that the region can be seen
    // and not that it is centred. A region near the page's border could not reach the middle.
    EXPECT_LT(std::abs(shown.x - middle.x), W / 2.0f);
    EXPECT_LT(std::abs(shown.y - middle.y), W / 2.0f);
    Shot("coloring-zoomed-hint.png");

    // The win: the display makes way for the paper, which floods and flies to its place.
    camera->ReposeAnimated(nullptr);
    // Lets the camera's way back end before the rest of the page is painted and the content is
    // hidden.
    world.RunFor(1.5);
    // Goes on from color 3 to the last, so the canvas is complete when the win takes it.
    for (int g = 3; g < int(page->Palette().size()); ++g) PaintGroup(g, progress);
    // Only the content goes; the viewport with its white square stays. The paper made next has the
    // viewport's position and size, so it appears just where the page was.
    content->GetGameObject()->SetActive(false);

    RectTransform* paperRect = Child("Paper", ui->GetGameObject(), {0, 60}, {W, W});
    GameObject* paperObject = paperRect->GetGameObject();
    // Switched off before its components are added, so their fields are filled in by the time the
    // win switches it on. The test itself never does that; the check during the flight expects it
    // to have happened.
    paperObject->SetActive(false);
    auto* paper = paperObject->AddComponent<engine::skeleton::SkeletonGraphic>();
    paper->m_skeletonData = engine::AssetKey("skeletons/paper/skeleton.json");
    paper->m_startingAnimation = "win";
    paper->m_startingLoop = false;
    // 540 / 4.8 = 112.5. Tied to W, so the paper keeps its proportion to the page if the picture
    // size changes.
    paper->m_scale = W / 4.8f;
    // The place the paper flies to. The IK target and the win sequence both get this same object
    // and have to agree on it.
    RectTransform* end = Child("AlbumSlot", ui->GetGameObject(), {180, 380}, {80, 80});
    auto* ik = paperObject->AddComponent<PaperIkTarget>();
    ik->m_paper = paper;
    ik->m_end = end;

    GameObject* winObject = world.CreateGameObject("Win");
    auto* swapper = winObject->AddComponent<PaperTextureSwapper>();
    swapper->m_paper = paper;
    // Each entry names a texture of the paper and what takes its place during the win. The
    // replacements are temporary: the last check expects none to be left.
    swapper->m_textureSwaps = {{"paper_back.png", PaperTextureSwapper::SwapType::White},
                               {"paper_color.png", PaperTextureSwapper::SwapType::AnimatedColor},
                               {"paper_lines.png", PaperTextureSwapper::SwapType::Lines}};
    auto* director = winObject->AddComponent<engine::PlayableDirector>();
    director->m_timeline = engine::AssetKey("timelines/page_win.json");
    // The names link the timeline's tracks to objects of this scene. Two of them lead to the
    // paper; Signals leads to the object with the receiver, so the reaction added below can hear
    // the timeline.
    director->SetGenericBinding("Paper", paperObject);
    director->SetGenericBinding("Flight", paperObject);
    director->SetGenericBinding("Signals", winObject);
    auto* win = winObject->AddComponent<WinSequence>();
    win->m_textureSwapper = swapper;
    win->m_director = director;
    win->m_endPositionIK = end;
    // The flood starts when the timeline sends its signal and not when `Animate` is called. The
    // lambda keeps a plain pointer, which works because the receiver and the sequence sit on the
    // same object.
    winObject->AddComponent<engine::SignalReceiver>()->AddReaction("Flood", [win] { win->StartFlood(); });

    // Captured by reference below, so the sequence has to end while this test is still running;
    // the runs of the world see to that.
    bool done = false;
    win->Animate(canvas, [&] { done = true; });
    // Counted from `Animate`, the pictures are taken at 0.15, 0.75 and 1.75, and the end is
    // checked at 2.75. A timeline with other timing needs other steps here.
    world.RunFor(0.15);
    Shot("coloring-win-blank.png");
    world.RunFor(0.6);
    Shot("coloring-win-flood.png");
    world.RunFor(1.0);
    EXPECT_TRUE(paperObject->ActiveSelf());
    Shot("coloring-win-flight.png");
    world.RunFor(1.0);
    // The end has three parts: the callback has run, the paper is hidden again, and its own
    // textures are back.
    EXPECT_TRUE(done);
    EXPECT_FALSE(paperObject->ActiveSelf());
    EXPECT_TRUE(paper->TextureOverrides().empty());
}

}  // namespace
}  // namespace game::coloring::testing
