/*
 * Pins down how rectangles are worked out: first the plain anchor formula in
 * RectTransform::LocalRect, then world rectangles under a scaled parent, then the cells that
 * GridLayoutGroup hands out. Y grows downwards, so a top-left corner has the smallest x and y. The
 * grid tests call CalculateLayout themselves to check cells, while the fitted height is left for a
 * frame to apply.
 */
#include "UiTestSupport.hpp"

#include "platform/ui/GridLayoutGroup.hpp"

using namespace eng;

TEST(RectLayout, AnchorsPivotAndSizeGiveTheRectangle) {
    const UiRect parent{100, 200, 400, 800};
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, sizeDelta, pos;
        UiRect expect;
    };
    // Two cases worked out. Margins: the anchors span the 400 x 800 parent, sizeDelta (-20, -40)
    // leaves 380 x 760, and the centre pivot splits the loss evenly, so the corner moves from
    // (100, 200) to (110, 220). Centred: the anchor point is (300, 600), and half of 100 x 50
    // taken off it gives (250, 575).
    const Case cases[] = {
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 800}},
        {"stretch with 10/20 margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {110, 220, 380, 760}},
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {250, 575, 100, 50}},
        {"top-left corner, offset", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {30, 40}, {130, 240, 100, 50}},
        {"bottom-right pivot at bottom-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {0, 0},
         {400, 950, 100, 50}},
        {"top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 0}, {100, 200, 400, 120}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectTransform::LocalRect(parent, c.aMin, c.aMax, c.pivot, c.sizeDelta, c.pos), c.expect)
            << c.what;
}

class WorldRects : public UiTest {};

TEST_F(WorldRects, ScaleOfAParentScalesChildrenAboutItsPivot) {
    GameObject* panel = Box("Panel", canvas, 100, 100, 200, 200);
    panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // The anchored position places the pivot, so once the pivot is the centre it has to be (200,
    // 200) to keep the box at (100, 100).
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({200, 200}); // centre at (200, 200)
    GameObject* child = Box("Child", panel, 0, 0, 50, 50);
    panel->transform.localScale = {2, 2, 1};
    // The 200 wide panel doubles to 400 about x 200, so its left edge goes from 100 to 0. The
    // child shares that corner and grows from 50 to 100.
    EXPECT_EQ(UiSystem::WorldRect(panel), (UiRect{0, 0, 400, 400}));
    EXPECT_EQ(UiSystem::WorldRect(child), (UiRect{0, 0, 100, 100}));

    // A dragged icon placed under the finger: its pivot lands on the canvas point even under a scale.
    auto* crt = child->GetComponent<RectTransform>();
    crt->SetWorldPosition({300, 260});
    EXPECT_EQ(crt->WorldPivot(), (Vec2{300, 260}));
}

class GridLayout : public UiTest {};

TEST_F(GridLayout, PaddingSpacingAndColumnsPlaceActiveChildren) {
    GameObject* grid = Box("Grid", canvas, 0, 0, 500, 1000);
    auto* gl = grid->AddComponent<GridLayoutGroup>();
    // The third number is the top and the fourth the bottom: cells start at y 20, and the
    // preferred height ends with 30.
    gl->padding = {10, 10, 20, 30};
    gl->cellSize = {100, 50};
    gl->spacing = {5, 8};
    gl->constraint = GridConstraint::FixedColumnCount;
    gl->constraintCount = 3;
    std::vector<GameObject*> cells;
    // Made 1 x 1, so the 100 x 50 found later can only come from the layout.
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("c" + std::to_string(i), grid, 0, 0, 1, 1));
    cells[1]->SetActive(false); // inactive children take no cell

    gl->CalculateLayout();
    EXPECT_EQ(UiSystem::WorldRect(cells[0]), (UiRect{10, 20, 100, 50}));
    // Cell 2 moves up into the second column, at 10 + 100 + 5 = 115, and cell 3 into the third, at
    // 115 + 105 = 220.
    EXPECT_EQ(UiSystem::WorldRect(cells[2]), (UiRect{115, 20, 100, 50}));
    EXPECT_EQ(UiSystem::WorldRect(cells[3]), (UiRect{220, 20, 100, 50}));
    EXPECT_EQ(UiSystem::WorldRect(cells[4]), (UiRect{10, 78, 100, 50})); // second row: 20 + 50 + 8
    EXPECT_FLOAT_EQ(gl->PreferredHeight(), 20 + 50 + 8 + 50 + 30);

    // A larger bottom padding grows a fitted grid, which is what lets a scroll view reach the last row.
    gl->fitHeight = true;
    gl->padding.bottom = 130;
    // CalculateLayout is not called here: the frame itself has to notice the new padding and
    // resize the grid.
    world.Frame();
    EXPECT_FLOAT_EQ(UiSystem::WorldRect(grid).h, 20 + 50 + 8 + 50 + 130);
}

TEST_F(GridLayout, FlexibleFitsAsManyColumnsAsTheWidthAllows) {
    GameObject* grid = Box("Grid", canvas, 0, 0, 330, 400);
    auto* gl = grid->AddComponent<GridLayoutGroup>();
    gl->padding = {10, 10, 0, 0};
    gl->cellSize = {100, 100};
    gl->spacing = {5, 5};
    for (int i = 0; i < 4; ++i)
        Box("c", grid, 0, 0, 1, 1);
    // A fourth column would need 4 x 100 + 3 x 5 = 415.
    EXPECT_EQ(gl->ColumnCount(), 3); // 310 wide: 3 x 100 + 2 x 5
    gl->CalculateLayout();
    // The fourth child starts the second row, at y 0 + 100 + 5.
    EXPECT_EQ(UiSystem::WorldRect(grid->GetChild(3)), (UiRect{10, 105, 100, 100}));
}
