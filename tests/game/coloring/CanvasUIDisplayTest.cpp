#include "game/coloring/engine/CanvasUIDisplay.h"

#include <gtest/gtest.h>

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/LabelLayerDisplay.h"
#include "support/PainterTestSupport.h"

using namespace game::coloring;

namespace {

std::vector<std::string>* order = nullptr;

// Notes, when the labels are shown, what the layers already show.
class LabelProbe : public LabelLayerDisplay {
public:
    engine::RawImage* highlight = nullptr;
    engine::RawImage* main = nullptr;
    Canvas* shown = nullptr;
    void Display(Canvas& canvas) override {
        shown = &canvas;
        order->push_back(std::string("labels; highlight ") + (highlight->Texture() ? "set" : "empty") + ", main " +
                         (main->Texture() ? "set" : "empty"));
    }
};

class CanvasUIDisplayTest : public testing_support::PainterTest {};

TEST_F(CanvasUIDisplayTest, ShowsTheLayersOfACanvasInOrder) {
    std::vector<std::string> calls;
    order = &calls;
    auto* go = world->CreateGameObject("display");
    auto* display = go->AddComponent<CanvasUIDisplay>();
    auto* highlight = world->CreateGameObject("highlight")->AddComponent<engine::RawImage>();
    auto* main = world->CreateGameObject("main")->AddComponent<engine::RawImage>();
    auto* lines = world->CreateGameObject("lines")->AddComponent<engine::RawImage>();
    auto* labels = world->CreateGameObject("labels")->AddComponent<LabelProbe>();
    labels->highlight = highlight;
    labels->main = main;
    display->m_highlightLayer = highlight;
    display->m_mainLayer = main;
    display->m_linesLayer = lines;
    display->m_labelLayer = labels;

    auto canvas = NewCanvas();
    const auto colors = page->AllBlobColors();
    painter.FinishAnimation(painter.HighlightBlob(*canvas, std::span(colors).first(1), 0.5f));
    display->Display(*canvas);
    ASSERT_NE(canvas->HighlightAnimation()->Material(), nullptr);
    EXPECT_EQ(highlight->Material(), canvas->HighlightAnimation()->Material());
    EXPECT_EQ(highlight->Texture(), page->MainTexture());
    EXPECT_EQ(main->Texture(), canvas->ColorTexture());
    EXPECT_EQ(lines->Texture(), page->LineTexture());
    EXPECT_EQ(labels->shown, canvas.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"labels; highlight set, main empty"}))
        << "the labels come after the highlight and before the color layer";
    order = nullptr;
}

}  // namespace
