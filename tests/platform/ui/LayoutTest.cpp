// Layout groups: active children in sibling order, spacing, padding, alignment, and a content fitter.
#include <gtest/gtest.h>

#include <array>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

namespace {
// The child's top-left corner relative to the group's top-left corner (x right, y down).
Vector2 TopLeftIn(RectTransform* group, RectTransform* child) {
    // Corner 1 is the top left. Working from world corners makes the result independent of each
    // child's anchors and pivot; y is subtracted the other way round because world y points up.
    std::array<Vector3, 4> g{};
    std::array<Vector3, 4> c{};
    group->GetWorldCorners(g);
    child->GetWorldCorners(c);
    return {c[1].x - g[1].x, g[1].y - c[1].y};
}
} // namespace

// Each test changes settings, calls Canvas::ForceUpdateCanvases to have the layout done, and then
// measures where the children ended up.
class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenWithSpacingAndPadding) {
    RectTransform* list = Node("List", MakeCanvas()->GetTransform(), {300, 600});
    auto* group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(true);
    RectTransform* a = Node("a", list, {50, 100});
    RectTransform* hidden = Node("hidden", list, {50, 100});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* b = Node("b", list, {50, 40});
    RectTransform* ignored = Node("ignored", list, {50, 40}, {7, 7});
    ignored->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();

    EXPECT_EQ(TopLeftIn(list, a), Vector2(10, 20));
    // b starts at 20 of padding + 100 for a + 5 of spacing = 125. Room for the hidden child would
    // have pushed it to 230.
    EXPECT_EQ(TopLeftIn(list, b), Vector2(10, 125)) << "the inactive child takes no room";
    // The group sets the width: 300 less 10 of padding on both sides.
    EXPECT_FLOAT_EQ(a->GetRect().width, 280.0f);
    EXPECT_EQ(ignored->AnchoredPosition(), Vector2(7, 7));

    // Centred alignment moves the block, not the spacing.
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->SetChildForceExpandWidth(false);
    group->SetChildControlWidth(false);
    // The group has written its own widths into the children, so their sizes are set again once it
    // no longer controls them.
    a->SetSizeDelta({50, 100});
    b->SetSizeDelta({50, 40});
    Canvas::ForceUpdateCanvases();
    // The block is 100 + 5 + 40 = 145 high in the 580 left under the top padding, so it starts at
    // 20 + 217.5 = 237.5.
    float blockTop = 20 + (580 - 145) * 0.5f;
    EXPECT_EQ(TopLeftIn(list, a), Vector2(10 + (280 - 50) * 0.5f, blockTop));
    EXPECT_EQ(TopLeftIn(list, b), Vector2(10 + (280 - 50) * 0.5f, blockTop + 105));
}

TEST_F(LayoutTest, GridFillsRowsByWidthOrByAFixedColumnCount) {
    RectTransform* grid = Node("Grid", MakeCanvas()->GetTransform(), {330, 400});
    auto* group = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 20});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Node("cell", grid, {1, 1}));
    Canvas::ForceUpdateCanvases();
    // 330 wide holds three cells of 100 with two gaps of 10.
    EXPECT_EQ(TopLeftIn(grid, cells[0]), Vector2(0, 0));
    // Each column starts 100 + 10 after the last, so the third is at 220. A fourth cell would need
    // 430, so it opens a new row at 50 + 20 = 70.
    EXPECT_EQ(TopLeftIn(grid, cells[2]), Vector2(220, 0));
    EXPECT_EQ(TopLeftIn(grid, cells[3]), Vector2(0, 70));
    EXPECT_FLOAT_EQ(cells[4]->GetRect().width, 100.0f);

    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Two columns hold although three would fit, so five cells now take three rows, at 0, 70 and
    // 140.
    group->SetConstraintCount(2);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(TopLeftIn(grid, cells[2]), Vector2(0, 70));
    EXPECT_EQ(TopLeftIn(grid, cells[4]), Vector2(0, 140));

    // The fitter makes the grid as tall as its rows.
    auto* fitter = grid->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    // The old height of 400 shrinks to three rows and two gaps, 190.
    EXPECT_FLOAT_EQ(grid->GetRect().height, 3 * 50 + 2 * 20);
}
