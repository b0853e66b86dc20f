/*
 * Checks how row and grid groups place their children, size themselves to their content and react
 * to later changes. Tests build rectangles under a canvas, set the group's options and call
 * Rebuild, then measure each child from the group's top-left corner. Where a text changes or a
 * hidden child appears, no Rebuild is called: running a frame must lay the group out again.
 */
#include <vector>

#include "UI_Fixture.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Grid_Layout_Group.h"
#include "platform/ui/Horizontal_Layout_Group.h"
#include "platform/ui/Text.h"

namespace
{
class Layout_Group_Test : public UI_Fixture
{
protected:
    void SetUp() override { canvas = Make_Canvas(); }

    // Child's top-left corner from the group's top-left corner, in canvas units (y down).
    static Vec2 Offset(Rect_Transform* group, Rect_Transform* child)
    {
        Rect g = group->Screen_Rect(), c = child->Screen_Rect();
        // Screen y points up, so the top edges are the Max values and the group's comes first in
        // the subtraction. Dividing by the canvas scale of 0.5 turns pixels into units.
        return Vec2{c.x - g.x, g.Max().y - c.Max().y} / 0.5f;
    }

    std::vector<Rect_Transform*> Children(Rect_Transform* parent, std::vector<Vec2> sizes)
    {
        std::vector<Rect_Transform*> out;
        for (Vec2 size : sizes)
            out.push_back(Make_Rect(&parent->Object(), "Child", {0, 0}, size));
        return out;
    }

    Canvas* canvas = nullptr;
};

TEST_F(Layout_Group_Test, Horizontal_Row_Skips_Inactive_Children_And_Follows_Alignment)
{
    Rect_Transform* group = Make_Rect(&canvas->Object(), "Row", {0, 0}, {1000, 300});
    auto c = Children(group, {{100, 50}, {200, 50}, {150, 80}});
    c[1]->Object().Set_Active(false);
    c[2]->Pivot = {0, 0}; // placement must not depend on the child's pivot
    auto* row = group->Object().Add_Component<Horizontal_Layout_Group>();
    row->Padding.Left = 10;
    row->Padding.Top = 20;
    row->Spacing = 5;
    row->Rebuild();
    EXPECT_EQ(Offset(group, c[0]), (Vec2{10, 20}));
    // 10 padding + 100 first child + 5 spacing = 115. The inactive child takes neither width nor
    // spacing.
    EXPECT_EQ(Offset(group, c[2]), (Vec2{115, 20}));
    EXPECT_EQ(c[2]->Size(), (Vec2{150, 80}));

    row->Child_Alignment = Text_Anchor::Middle_Center;
    row->Rebuild();
    // The content is 100 + 5 + 150 = 255 wide in the 990 left by the padding, so it starts at 10 +
    // 735 / 2 = 377.5. Each child is centred vertically by its own height: 20 + (280 - 50) / 2 =
    // 135.
    EXPECT_EQ(Offset(group, c[0]), (Vec2{377.5f, 135}));
    EXPECT_EQ(Offset(group, c[2]), (Vec2{482.5f, 120}));

    row->Control_Child_Height = true;
    row->Rebuild();
    // The height becomes 300 less the top padding of 20; the width is left alone.
    EXPECT_EQ(c[0]->Size(), (Vec2{100, 280}));
}

TEST_F(Layout_Group_Test, Counter_Group_Fits_Its_Text_And_Relays_After_A_Change)
{
    Game_Object* counter = engine.Create_Object("Coins", &canvas->Object());
    Rect_Transform* group = Place(counter, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {10, 80});
    Rect_Transform* icon = Make_Rect(counter, "Icon", {0, 0}, {80, 80});
    icon->Object().Add_Component<Image>();
    Text* amount = Make_Graphic<Text>(counter, "Amount", {0, 0}, {10, 80});
    amount->Font_Size = 40;
    amount->Set_Text("1234"); // 4 x 40 x 0.55 = 88 units wide
    auto* row = counter->Add_Component<Horizontal_Layout_Group>();
    row->Spacing = 10;
    row->Control_Child_Width = true;
    row->Fit_Content = true;
    row->Rebuild();
    // 80 icon + 10 spacing + 88 text = 178. The text's rectangle began 10 wide, so the 88 comes
    // from its content.
    EXPECT_FLOAT_EQ(group->Size().x, 178);
    EXPECT_FLOAT_EQ(amount->Get_Rect_Transform()->Size().x, 88);
    EXPECT_EQ(Offset(group, amount->Get_Rect_Transform()), (Vec2{90, 0}));
    // Anchored at its right edge, the group grows to the left.
    EXPECT_FLOAT_EQ(group->Screen_Rect().Max().x, 530);

    amount->Set_Text("123456");
    engine.Run_Frame(1.0 / 60);
    // Six characters are 6 x 22 = 132 wide, and 80 + 10 + 132 = 222.
    EXPECT_FLOAT_EQ(group->Size().x, 222);
    EXPECT_FLOAT_EQ(group->Screen_Rect().Max().x, 530);
}

TEST_F(Layout_Group_Test, Grid_Fills_Rows_From_The_Top_Left)
{
    Rect_Transform* group = Make_Rect(&canvas->Object(), "Grid", {0, 0}, {400, 400});
    auto c = Children(group, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}});
    // The hidden child takes no cell, so children 3 and 4 move up to the third and fourth cells.
    c[2]->Object().Set_Active(false);
    auto* grid = group->Object().Add_Component<Grid_Layout_Group>();
    grid->Cell_Size = {100, 50};
    grid->Spacing = {10, 5};
    grid->Padding.Left = grid->Padding.Top = 5;

    struct Case
    {
        const char* name;
        Grid_Layout_Group::e_Constraint constraint;
        int count;
        std::vector<Vec2> offsets; // of children 0, 1, 3, 4
    };
    // Columns start 100 + 10 = 110 apart and rows 50 + 5 = 55 apart, from the padding of 5. With
    // 395 units free, three columns need 320 and four need 430, so the flexible grid wraps after
    // three. The single row does not wrap, although it runs past the group's 400 units.
    const Case cases[] = {
        {"two columns",
         Grid_Layout_Group::e_Constraint::Fixed_Column_Count,
         2,
         {{5, 5}, {115, 5}, {5, 60}, {115, 60}}},
        {"as many as fit",
         Grid_Layout_Group::e_Constraint::Flexible,
         0,
         {{5, 5}, {115, 5}, {225, 5}, {5, 60}}},
        {"one row",
         Grid_Layout_Group::e_Constraint::Fixed_Row_Count,
         1,
         {{5, 5}, {115, 5}, {225, 5}, {335, 5}}},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        grid->Constraint = k.constraint;
        grid->Constraint_Count = k.count;
        grid->Rebuild();
        EXPECT_EQ(Offset(group, c[0]), k.offsets[0]);
        EXPECT_EQ(Offset(group, c[1]), k.offsets[1]);
        EXPECT_EQ(Offset(group, c[3]), k.offsets[2]);
        EXPECT_EQ(Offset(group, c[4]), k.offsets[3]);
        // The children were made 10 x 10, so the size comes from the cell.
        EXPECT_EQ(c[4]->Size(), (Vec2{100, 50}));
    }

    grid->Constraint = Grid_Layout_Group::e_Constraint::Fixed_Column_Count;
    grid->Constraint_Count = 2;
    grid->Fit_Content = true;
    grid->Rebuild();
    // Two columns and two rows: 5 + 100 + 10 + 100 = 215 and 5 + 50 + 5 + 50 = 110.
    EXPECT_EQ(group->Size(), (Vec2{215, 110}));

    // Showing a hidden child re-lays the grid after the frame.
    c[2]->Object().Set_Active(true);
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(Offset(group, c[2]), (Vec2{5, 60}));
    EXPECT_EQ(Offset(group, c[4]), (Vec2{5, 115}));
    // Five children need a third row, which adds 55 to the height.
    EXPECT_EQ(group->Size(), (Vec2{215, 165}));
}
} // namespace
