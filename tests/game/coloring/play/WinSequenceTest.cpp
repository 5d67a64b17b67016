// The page win: the paper shows the page's pictures, the color layer starts
// blank and floods at the timeline's signal, and everything is given back when
// the timeline stops.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/gfx/Texture.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/play/PaperTextureSwapper.h"
#include "game/coloring/play/WinSequence.h"
#include "support/PainterTestSupport.h"

namespace game::coloring::testing {
namespace {

using Swap = PaperTextureSwapper::SwapType;
using testing_support::MapOf;
using testing_support::PaintedMap;

// Builds a two-second timeline with a single signal track. With withFlood the track emits "Flood"
// at 0.5 s; without it the marker list is empty, so the length is the same and nothing ever asks
// for the flood.
std::shared_ptr<engine::TimelineAsset> WinTimeline(bool withFlood) {
    std::string markers = withFlood
                              ? R"([ { "type": "SignalEmitter", "time": 0.5, "fields": { "m_signal": "Flood" } } ])"
                              : "[]";
    return engine::TimelineAsset::LoadFromText(
        R"({ "duration": 2.0, "tracks": [ { "name": "Signals", "kind": "Signal", "markers": )" + markers + " } ] }",
        "win.json");
}

// Wires a paper, a texture swapper, a director with its signal receiver and a WinSequence by hand,
// then lets each test play a timeline on a finished canvas. The order list collects what the flood
// reaction and the done callback saw at the moment they ran.
class WinSequenceTest : public testing_support::PainterTest {
protected:
    void SetUp() override {
        // The aliasing constructor with an empty owner gives a pointer that owns nothing. The
        // painter is a member of the fixture, so the container must not delete it when it lets go
        // of the binding.
        world->GetContainer().BindInstance<IPainter>(std::shared_ptr<IPainter>(std::shared_ptr<void>{}, &painter));
        engine::GameObject* go = world->CreateGameObject("Win");
        paper = world->CreateGameObject("Paper")->AddComponent<engine::skeleton::SkeletonGraphic>();
        swapper = go->AddComponent<PaperTextureSwapper>();
        swapper->m_paper = paper;
        swapper->m_textureSwaps = {{"paper_color", Swap::AnimatedColor}, {"paper_done", Swap::CompletedColor},
                                   {"paper_back", Swap::White}, {"paper_lines", Swap::Lines}};
        director = go->AddComponent<engine::PlayableDirector>();
        receiver = go->AddComponent<engine::SignalReceiver>();
        win = go->AddComponent<WinSequence>();
        win->m_textureSwapper = swapper;
        win->m_director = director;
        win->m_endPositionIK = world->CreateGameObject("End")->AddComponent<engine::RectTransform>();
        // The color map is recorded before StartFlood is called; the other way round, the entry
        // could no longer prove that the layer was blank when the signal arrived.
        receiver->AddReaction("Flood", [this] {
            order.push_back("flood, color " + PaintedMap(*canvas->ColorTexture()));
            win->StartFlood();
        });
        canvas = NewCanvas();
        // Starting from a fully painted layer makes the blank map seen after Play meaningful: it
        // can come only from Animate erasing the color.
        painter.PaintCompleted(*canvas);  // the page was just finished
    }
    void Play(bool withFlood) {
        director->SetAsset(WinTimeline(withFlood));
        // The callback reads the override count and the color map itself, so the recorded text
        // fixes the order: the swapped textures are already gone when the win reports that it is
        // done.
        win->Animate(canvas, [this] {
            order.push_back("done, overrides " + std::to_string(paper->TextureOverrides().size()) + ", color " +
                            PaintedMap(*canvas->ColorTexture()));
        });
    }

    engine::skeleton::SkeletonGraphic* paper = nullptr;
    PaperTextureSwapper* swapper = nullptr;
    engine::PlayableDirector* director = nullptr;
    engine::SignalReceiver* receiver = nullptr;
    WinSequence* win = nullptr;
    std::shared_ptr<Canvas> canvas;
    std::vector<std::string> order;
};

TEST_F(WinSequenceTest, PaperShowsThePageThenFloodsAtTheSignalAndIsClearedAtTheEnd) {
    Play(true);
    const auto& o = paper->TextureOverrides();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o.at("paper_color"), canvas->ColorTexture());
    EXPECT_EQ(o.at("paper_done"), page->MainTexture());
    EXPECT_EQ(o.at("paper_back"), engine::gfx::Texture2D::White());
    EXPECT_EQ(o.at("paper_lines"), page->LineTexture());
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf(""));  // erased for the paper
    EXPECT_TRUE(win->IsPlaying());

    // At 1.8 s the flood, running from 0.5 to 1.5 s, is complete while the two-second timeline
    // still plays. The next 0.5 s reaches 2.3 s, past the end, which fires the done callback.
    world->RunFor(1.8);  // the flood from 0.5 s lasts one second
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("ABC"));
    world->RunFor(0.5);
    const std::vector<std::string> expected = {"flood, color " + MapOf(""), "done, overrides 0, color " + MapOf("ABC")};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(win->IsPlaying());
    // The win is over here, so the call has to return without throwing or needing a canvas.
    win->StartFlood();  // outside a win: nothing
}

TEST_F(WinSequenceTest, WithoutTheFloodSignalThePaperStaysBlank) {
    Play(false);
    // 2.5 s runs past the end of the two-second timeline, so the done callback has fired; its
    // single entry also shows that no flood reaction ran.
    world->RunFor(2.5);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "done, overrides 0, color " + MapOf(""));
}

TEST_F(WinSequenceTest, EndPositionPlacesTheIkTarget) {
    win->SetEndPosition({120, 340});
    EXPECT_FLOAT_EQ(win->m_endPositionIK->GetTransform()->Position().x, 120);
    EXPECT_FLOAT_EQ(win->m_endPositionIK->GetTransform()->Position().y, 340);
}

TEST_F(WinSequenceTest, APageAloneHasNoLiveColorAndBadSwapTypesFail) {
    swapper->SwapPaper(*page);
    // The entry exists but holds null: at() would throw if the name had been left out. The live
    // color belongs to a canvas, and a bare page has none to offer.
    EXPECT_EQ(paper->TextureOverrides().at("paper_color"), nullptr);
    EXPECT_EQ(paper->TextureOverrides().at("paper_done"), page->MainTexture());
    swapper->Clear();
    EXPECT_TRUE(paper->TextureOverrides().empty());

    // The four valid swaps stay in the list and one with a value outside the named types is added,
    // so the throw can be put down to that entry.
    swapper->m_textureSwaps.push_back({"broken", static_cast<Swap>(7)});
    EXPECT_THROW(swapper->SwapPaper(*canvas), engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace game::coloring::testing
