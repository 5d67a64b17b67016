/*
 * Checks the numbers drawn on a page's regions, from the page data to the vertices. A page built
 * in memory goes through `Display`, which gives each region a view model and takes a label from a
 * pool; `ScaleUpdated` then compares each label's size with a threshold for the current zoom to
 * decide which are shown. The batch graphic draws the shown ones together. Sizes are chosen to
 * equal the region's index, so the expected results can be counted by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/play/LabelBatchGraphic.h"
#include "game/coloring/play/LabelViewModel.h"
#include "game/coloring/play/ScalableLabelsUI.h"

using namespace game::coloring;

namespace {

// A page of groups with the given region counts; region i sits at (i / 100, 0.5) with remoteness i / 100.
std::shared_ptr<PageData> PageOf(std::vector<int> counts) {
    auto page = std::make_shared<PageData>();
    // Runs on across the groups and is not reset for each one, so positions, sizes and mask colors
    // differ over the whole page.
    int next = 0;
    for (int n : counts) {
        BlobGroup group;
        for (int i = 0; i < n; ++i, ++next) {
            Blob blob;
            blob.m_maskColor = {float(next) / 64.0f, 0.5f, 0.5f, 1.0f};
            blob.m_centerPosition = {float(next) / 100.0f, 0.5f};
            blob.m_centerPositionRemoteness = float(next) / 100.0f;
            group.m_blobs.push_back(blob);
        }
        page->m_palette.push_back(group);
    }
    return page;
}

struct LabelsTest : ::testing::Test {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    ScalableLabelsUI* labels = nullptr;

    void SetUp() override {
        engine::GameObject* go = world->CreateGameObject("Labels");
        go->AddComponent<engine::RectTransform>();
        labels = go->AddComponent<ScalableLabelsUI>();
        labels->m_sizeCurve = engine::AnimationCurve::Linear(0, 0, 1, 100);  // size = 100 x remoteness
        // The threshold falls from 5 at scale 1 to 1 at scale 3, so zooming in reveals smaller
        // labels. Halfway, at scale 2, it is 3.
        labels->m_visibilityCurve = engine::AnimationCurve::Linear(1, 5, 3, 1);
        // With no duration, visibility can be checked right after `ScaleUpdated`, without running
        // the world.
        labels->m_updateDuration = 0.0f;
    }
    void Display(const std::shared_ptr<PageData>& page) {
        // The canvas lives only for this call; later checks work on what the labels took from it.
        Canvas canvas(page, 4, 4, CanvasLayers::None);
        labels->Display(canvas);
    }
};

TEST_F(LabelsTest, EveryRegionGetsItsColorsNumberAtItsCentre) {
    Display(PageOf({2, 1, 4}));
    std::vector<std::string> texts;
    for (LabelViewModel* vm : labels->ViewModels()) texts.push_back(vm->Text());
    // A label shows its group's place in the palette counted from 1, so the regions of one color
    // share a number.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "1", "2", "3", "3", "3", "3"}));
    // Index 3 is the first region of the third group, since 2 + 1 regions come before it: position
    // 3 / 100 and size 100 x 0.03 = 3.
    EXPECT_FLOAT_EQ(labels->ViewModels()[3]->Position().x, 0.03f);
    EXPECT_NEAR(labels->ViewModels()[3]->Size(), 3.0f, 1e-4f);
    EXPECT_TRUE(labels->ViewModels()[3]->Active());
}

TEST_F(LabelsTest, PagesInARowReuseThePooledLabels) {
    // Ten labels are made, five of them serve the next page, and the last page adds two. Without
    // reuse the pool would hold 27 and not 12.
    for (int regions : {10, 5, 12}) {
        Display(PageOf({regions}));
        const auto& used = labels->Pool().ActiveLabels();
        EXPECT_EQ(int(used.size()), regions);
        // The set drops duplicates, so its size falls short if the pool hands out one label for
        // two regions.
        EXPECT_EQ(std::set<const Label*>(used.begin(), used.end()).size(), size_t(regions)) << "a label used twice";
        for (const Label* label : used) EXPECT_TRUE(label->IsActive());
    }
    EXPECT_EQ(labels->Pool().Size(), 12);
}

TEST_F(LabelsTest, ALabelShowsOnlyWhenItsSizeIsAboveTheThresholdAtTheScale) {
    Display(PageOf({8}));  // sizes 0..7
    labels->ScaleUpdated(2.0f);  // threshold 3
    std::string shown;
    for (LabelViewModel* vm : labels->ViewModels()) shown += vm->Visible() ? 'v' : '.';
    EXPECT_EQ(shown, "....vvvv") << "size 3 at threshold 3 is hidden";
    EXPECT_FLOAT_EQ(labels->ViewModels()[5]->Scale(), 2.0f);
    // Size 5 at scale 2 gives a side of 10.
    EXPECT_NEAR(labels->Pool().ActiveLabels()[5]->Side(), 10.0f, 1e-4f) << "side = size x scale";
}

TEST(LabelViewModel, SettersRaiseOnlyOnRealChanges) {
    LabelViewModel vm;
    int points = 0, content = 0, visibility = 0;
    vm.PointChanged.Subscribe([&] { ++points; });
    vm.ContentChanged.Subscribe([&] { ++content; });
    vm.VisibilityChanged.Subscribe([&] { ++visibility; });
    vm.SetPosition({0.5f, 0.5f});
    // A difference of a millionth counts as no change, and so does the one in the size below. The
    // scale of 0 raises nothing either, so only the first position and the first size are counted.
    vm.SetPosition({0.500001f, 0.5f});
    vm.SetSize(10.0f);
    vm.SetSize(10.000001f);
    vm.SetScale(0.0f);
    vm.SetText("3");
    vm.SetText("3");
    vm.SetVisible(false);
    vm.SetActive(true);
    vm.SetActive(true);
    EXPECT_EQ(points, 2);
    EXPECT_EQ(content, 1);
    // The three calls that touch visibility raise one event between them.
    EXPECT_EQ(visibility, 1);
}

TEST_F(LabelsTest, TheBatchDrawsEveryShownLabelInOneCommandOfDigitQuads) {
    auto* graphic = labels->GetGameObject()->AddComponent<LabelBatchGraphic>();
    graphic->m_labels = labels;
    Display(PageOf({9, 3}));  // labels "1" x 9, "2" x 3; sizes 0..11
    // Regions 6 to 8 carry "1" and 9 to 11 carry "2". Each is a single digit, so six labels make
    // six quads of four vertices, and both numbers share one command.
    labels->ScaleUpdated(1.0f);  // threshold 5: sizes 6..11 show
    for (int i = 0; i < 3; ++i) world->Tick();
    engine::DrawList list;
    graphic->Populate(engine::UIMeshContext(engine::Matrix4x4::Identity(), 1.0f, 1.0f), list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].vertices.size(), 6u * 4u) << "one quad for each of the six shown labels";
}

}  // namespace
