// Layout groups: where each child lands, in numbers.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
    // Rect of `child` in its parent's space: x from the parent's left, y down from its top.
    Rect Placed(RectTransform* child) {
        // The child must have a rect parent. Going through the parent's local space keeps the
        // result independent of where the parent is on the screen.
        RectTransform* parent = child->ParentRect();
        const Rect p = parent->GetRect();
        const auto corners = child->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        const Vector3 tl = parent->InverseTransformPoint(corners[1]);
        const Vector3 br = parent->InverseTransformPoint(corners[3]);
        // Local y points up, so y is measured back from the parent's top edge. In a centered 300 x
        // 400 parent, a top-left corner at (-140, 170) gives x = -140 + 150 = 10 and y = 200 - 170
        // = 30.
        return {tl.x - p.x, (p.y + p.height) - tl.y, br.x - tl.x, tl.y - br.y};
    }
    // The children are created in the order they are returned, and the groups place them in that
    // order, so an index here is also a layout position.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) out.push_back(Element("Child", {0, 0}, size, parent->GetGameObject()));
        return out;
    }
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndAlignment) {
    RectTransform* list = Element("List", {0, 0}, {300, 400});
    auto* group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->m_padding = {10, 20, 30, 40};  // left, right, top, bottom
    group->m_spacing = 5;
    auto kids = Children(list, 3, {100, 50});
    // A different size for the middle child shows that each offset adds up the real sizes before
    // it, not multiples of one size.
    kids[1]->SetSizeDelta({200, 60});

    // The layout is applied directly, so positions can be read without ticking the world.
    group->SetLayout();
    EXPECT_EQ(Placed(kids[0]), (Rect{10, 30, 100, 50}));
    // Top padding, the first child and one gap: 30 + 50 + 5 = 85. The third child then starts at
    // 85 + 60 + 5 = 150.
    EXPECT_EQ(Placed(kids[1]), (Rect{10, 85, 200, 60}));
    EXPECT_EQ(Placed(kids[2]), (Rect{10, 150, 100, 50}));
    // Axis 1 is the height, where children and gaps add up to 240 with the padding. Axis 0 is the
    // width, where only the widest child counts, giving 230.
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 30 + 50 + 5 + 60 + 5 + 50 + 40);
    EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 200 + 20);

    group->m_childAlignment = TextAnchor::LowerCenter;  // the block sits at the bottom, each child centered
    group->SetLayout();
    // Height less the vertical padding of 70 and the block of 170, which is the three children and
    // two gaps. The 160 left over moves the first child down to y 190.
    const float freeSpace = 400 - 70 - 170;
    EXPECT_EQ(Placed(kids[0]), (Rect{10 + (270 - 100) * 0.5f, 30 + freeSpace, 100, 50}));

    // Controlled and expanded: children share the whole height and take the full width.
    group->m_childAlignment = TextAnchor::UpperLeft;
    group->m_childControlWidth = group->m_childControlHeight = true;
    group->m_childForceExpandWidth = group->m_childForceExpandHeight = true;
    // An ignored child gives up its gap as well as its size, so only one spacing of 5 remains in
    // the sums below.
    kids[2]->GetGameObject()->AddComponent<LayoutElement>()->m_ignoreLayout = true;
    group->SetLayout();
    // 330 inside the padding - 5 spacing - 110 preferred = 215 free, split evenly.
    EXPECT_EQ(Placed(kids[0]), (Rect{10, 30, 270, 50 + 107.5f}));
    // Starts at 192.5 and is 167.5 high, so it ends at 360, exactly where the bottom padding of 40
    // begins.
    EXPECT_EQ(Placed(kids[1]), (Rect{10, 30 + 157.5f + 5, 270, 60 + 107.5f}));
}

TEST_F(LayoutGroupTest, HorizontalUsesPreferredAndFlexibleSizes) {
    RectTransform* row = Element("Row", {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->m_spacing = 10;
    group->m_childControlWidth = true;
    group->m_childControlHeight = true;
    auto kids = Children(row, 3, {10, 10});
    auto* fixed = kids[0]->GetGameObject()->AddComponent<LayoutElement>();
    fixed->m_preferredWidth = 80;
    fixed->m_preferredHeight = 40;
    // The last two children set no preferred height and keep the 10 of their rect, which centers
    // them at y = (100 - 10) / 2 = 45.
    auto* grow = kids[1]->GetGameObject()->AddComponent<LayoutElement>();
    grow->m_preferredWidth = 50;
    grow->m_flexibleWidth = 1;
    auto* grow2 = kids[2]->GetGameObject()->AddComponent<LayoutElement>();
    grow2->m_preferredWidth = 50;
    grow2->m_flexibleWidth = 3;
    group->m_childAlignment = TextAnchor::MiddleLeft;
    group->SetLayout();
    // 400 - 180 - 20 = 200 free, shared 1 : 3.
    EXPECT_EQ(Placed(kids[0]), (Rect{0, 30, 80, 40}));
    // Starts after the first child and a gap, 80 + 10. Its width is 50 plus a quarter of the 200
    // free, and the next child gets 50 + 150, ending at the row's edge of 400.
    EXPECT_EQ(Placed(kids[1]), (Rect{90, 45, 100, 10}));
    EXPECT_EQ(Placed(kids[2]), (Rect{200, 45, 200, 10}));
}

TEST_F(LayoutGroupTest, GridFillsRowsOrColumnsWithAConstraint) {
    RectTransform* page = Element("Page", {0, 0}, {330, 400});
    auto* grid = page->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->m_cellSize = {100, 80};
    grid->m_spacing = {10, 20};
    grid->m_padding = {5, 5, 5, 5};
    // The children's own size of 1 x 1 plays no part, because a grid gives each child the cell
    // size.
    auto kids = Children(page, 5, {1, 1});

    // One spacing is added to the width before dividing, since the last column needs no gap after
    // it. Without it, 320 / 110 would give only 2 columns.
    grid->SetLayout();  // flexible: (330 - 10 + 10) / 110 = 3 columns
    EXPECT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Placed(kids[0]), (Rect{5, 5, 100, 80}));
    EXPECT_EQ(Placed(kids[2]), (Rect{225, 5, 100, 80}));
    // The fourth child wraps to the second row, one cell and one gap down: 5 + 80 + 20.
    EXPECT_EQ(Placed(kids[3]), (Rect{5, 105, 100, 80}));

    grid->m_constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five children in two columns need three rows. Filled downward, the first column takes
    // children 0 to 2, and child 3 starts the second column at the top.
    grid->m_constraintCount = 2;
    grid->m_startAxis = GridLayoutGroup::Axis::Vertical;  // down the first column first
    grid->m_childAlignment = TextAnchor::UpperCenter;
    grid->SetLayout();
    // The inner width is 330 - 10 = 320 and two columns with their gap take 210, so the block
    // starts at x 60.
    const float left = 5 + (320 - 210) * 0.5f;
    EXPECT_EQ(Placed(kids[0]), (Rect{left, 5, 100, 80}));
    EXPECT_EQ(Placed(kids[1]), (Rect{left, 105, 100, 80}));
    EXPECT_EQ(Placed(kids[3]), (Rect{left + 110, 5, 100, 80}));
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 10 + 3 * 80 + 2 * 20);
}

TEST_F(LayoutGroupTest, ForcedRebuildSizesAFittedListBeforeTheNextFrame) {
    RectTransform* viewport = Element("Viewport", {0, 0}, {300, 200});
    // Stretched across the viewport's top edge with the pivot at the top, so the content grows
    // downward as its height follows the list.
    RectTransform* content = Element("Content", {0, 0}, {0, 0}, viewport->GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1});
    auto* list = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    list->m_spacing = 10;
    list->m_childControlWidth = true;
    list->m_childForceExpandWidth = true;
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->m_verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto kids = Children(content, 4, {10, 50});

    // Sizes and places everything at once; no frame runs in this test.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content->GetRect().height, 4 * 50 + 3 * 10);
    // Three children and three gaps come first, 3 * 60 = 180. The width of 300 comes from the
    // viewport, since the list controls and expands the children's own 10.
    EXPECT_EQ(Placed(kids[3]), (Rect{0, 180, 300, 50}));

    // The new child counts only after another rebuild, which takes the height from 230 to 290.
    Children(content, 1, {10, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content->GetRect().height, 5 * 50 + 4 * 10);

    // The canvas-wide update does the same for everything under every canvas.
    auto more = Children(content, 1, {10, 50});
    Canvas::ForceUpdateCanvases(world);
    EXPECT_FLOAT_EQ(content->GetRect().height, 6 * 50 + 5 * 10);
    EXPECT_EQ(Placed(more[0]), (Rect{0, 300, 300, 50}));
}

}  // namespace
}  // namespace engine::testing_ui
