/*
 * Checks how anchors, pivot, position and size turn into screen pixels, and how the canvas scale,
 * local scale and transform moves affect the result. The fixture's canvas has a 1080 x 1920
 * reference on a 540 x 960 screen, so one unit is half a pixel until a test changes the screen or
 * the scaling. Rectangles are read right after a change, with no frame run in between, so the
 * layout must always answer from current values. Screen y points up from the bottom-left corner.
 */
#include <cmath>

#include "UI_Fixture.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

namespace
{
class Rect_Transform_Test : public UI_Fixture
{
protected:
    void SetUp() override { canvas = Make_Canvas(); }
    Canvas* canvas = nullptr;
};

// Allows a thousandth of difference, since the values pass through several float conversions. Each
// field is checked separately, so a failure names the one that is off.
void Expect_Rect(Rect actual, Rect expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct Placement_Case
{
    const char* name;
    // Anchors are fractions of the parent and the pivot is a fraction of the element itself;
    // position and size delta are in canvas units.
    Vec2 anchor_min, anchor_max, pivot, position, size_delta;
    Rect expected_screen; // pixels on the 540x960 screen
};

TEST_F(Rect_Transform_Test, Anchors_Pivot_And_Position_Map_Reference_Units_To_Screen_Pixels)
{
    // The size delta is added to the span between the anchors: the inset case is 1080 - 100 = 980
    // units, or 490 pixels, wide. The position moves the pivot away from the anchor: in the
    // top-right case the pivot lands at (1060, 1880) units, or (530, 940) pixels, and the 50 pixel
    // box extends left and down from it to (480, 890).
    const Placement_Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 60}, {200, 100}, {20, 30, 100, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {100, 100}, {480, 890, 50, 50}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"stretched across, pivot at bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 100},
         {0, 300},
         {0, 530, 540, 150}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}, {270, 430, 100, 50}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game_Object* o = engine.Create_Object(c.name, &canvas->Object());
        Rect_Transform* rt = Place(o, c.anchor_min, c.anchor_max, c.pivot, c.position, c.size_delta);
        Expect_Rect(rt->Screen_Rect(), c.expected_screen);
    }
}

// Expand keeps the whole reference rectangle on screen: a landscape window scales by its
// height, a tall phone by its width, so nothing laid out for the reference falls off.
TEST_F(Rect_Transform_Test, Expanded_Canvas_Keeps_The_Reference_On_Every_Shape)
{
    canvas->Screen_Match_Mode = Canvas::e_Screen_Match_Mode::Expand;
    struct Case
    {
        int width, height;
        float scale;
    };
    // Expand takes the smaller of the width and height ratios. For 1280 x 720 these are about 1.19
    // and 0.375, so 0.375 wins and the canvas is about 3413 x 1920 units. For 1080 x 2400 they are
    // 1 and 1.25, so the extra height becomes extra units.
    const Case cases[] = {{540, 960, 0.5f},
                          {1080, 1920, 1.0f},
                          {1280, 720, 720.0f / 1920.0f},
                          {1080, 2400, 1.0f},
                          {2160, 1920, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::Set_Size(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->Screen_Scale_Factor(), c.scale);
        const Vec2 units = canvas->Object().Get_Component<Rect_Transform>()->Size();
        // The small slack absorbs rounding when pixels are divided by the scale.
        EXPECT_GE(units.x, 1080.0f - 0.01f);
        EXPECT_GE(units.y, 1920.0f - 0.01f);
    }
}

TEST_F(Rect_Transform_Test, Canvas_Scale_Follows_Screen_And_Match)
{
    EXPECT_FLOAT_EQ(canvas->Screen_Scale_Factor(), 0.5f);
    Screen::Set_Size(1080, 1200); // wider than the reference shape
    // The width ratio is 1080 / 1080 = 1 and the height ratio is 1200 / 1920 = 0.625. Match 0
    // takes the first and match 1 the second.
    canvas->Match_Width_Or_Height = 0.0f;
    EXPECT_FLOAT_EQ(canvas->Screen_Scale_Factor(), 1.0f);
    canvas->Match_Width_Or_Height = 1.0f;
    EXPECT_FLOAT_EQ(canvas->Screen_Scale_Factor(), 1200.0f / 1920.0f);
    canvas->Match_Width_Or_Height = 0.5f;
    // Halfway is the geometric mean of the two ratios, the square root of 1 x 0.625, about 0.79,
    // and not the average 0.8125.
    EXPECT_NEAR(canvas->Screen_Scale_Factor(), std::sqrt(1200.0f / 1920.0f), 1e-5f);
    // In this mode the factor is used as given, whatever the screen and reference sizes are.
    canvas->Scale_Mode = Canvas::e_Scale_Mode::Constant_Pixel_Size;
    canvas->Scale_Factor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->Screen_Scale_Factor(), 2.0f);

    // The root always covers the screen in its own units.
    canvas->Scale_Mode = Canvas::e_Scale_Mode::Scale_With_Screen_Size;
    canvas->Match_Width_Or_Height = 0.0f;
    Rect_Transform& root = *canvas->Object().Get_Component<Rect_Transform>();
    Expect_Rect(root.Screen_Rect(), {0, 0, 1080, 1200});
    // Local coordinates start from the pivot in the middle, hence the negative corner.
    Expect_Rect(root.Local_Rect(), {-540, -600, 1080, 1200});

    // A reference set later (a script through reflection) counts at once.
    canvas->Reference_Resolution = {540.0f, 600.0f};
    EXPECT_FLOAT_EQ(canvas->Screen_Scale_Factor(), 2.0f);
    Expect_Rect(root.Local_Rect(), {-270, -300, 540, 600});
}

TEST_F(Rect_Transform_Test, Local_Scale_Scales_The_Element_And_Its_Children_About_The_Pivot)
{
    Rect_Transform* panel = Make_Rect(&canvas->Object(), "Panel", {0, 0}, {400, 400});
    Game_Object* child = engine.Create_Object("Child", &panel->Object());
    Rect_Transform* corner = Place(child, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    // The panel covers pixels 170..370 x 380..580, and the child sits in its bottom-left corner.
    Expect_Rect(corner->Screen_Rect(), {170, 380, 50, 50});

    panel->Get_Transform().Set_Local_Scale({2, 2, 1});
    // Doubled about its pivot at (270, 480), the panel reaches 200 pixels each way. The child
    // keeps to the corner and doubles as well.
    Expect_Rect(panel->Screen_Rect(), {70, 280, 400, 400});
    Expect_Rect(corner->Screen_Rect(), {70, 280, 100, 100});
    EXPECT_EQ(panel->Screen_Pivot(), (Vec2{270, 480}));
}

TEST_F(Rect_Transform_Test, Moving_The_Transform_Moves_The_Anchored_Position)
{
    Rect_Transform* panel = Make_Rect(&canvas->Object(), "Panel", {0, -100}, {200, 200});
    Rect_Transform* tab = Make_Rect(&panel->Object(), "Tab", {10, -60}, {50, 50});
    Transform& t = tab->Get_Transform();
    EXPECT_EQ(t.Local_Position(), (Vec3{10, -60, 0}));

    // A tween or a tab strip writes the local y; the layout follows it.
    t.Set_Local_Position({10, -70, 0});
    EXPECT_EQ(tab->Get_Anchored_Position(), (Vec2{10, -70}));
    // The screen centre is at 480; the panel is 100 units lower (50 pixels) and the tab another 70
    // (35 pixels).
    EXPECT_NEAR(tab->Screen_Pivot().y, 480 - 50 - 35, 1e-3f);

    // World positions of interface objects are screen pixels, so a world move lands there too.
    EXPECT_NEAR(t.Position().x, tab->Screen_Pivot().x, 1e-3f);
    EXPECT_NEAR(t.Position().y, tab->Screen_Pivot().y, 1e-3f);
    t.Set_Position({300, 500, 0});
    EXPECT_NEAR(tab->Screen_Pivot().x, 300, 1e-3f);
    EXPECT_NEAR(tab->Screen_Pivot().y, 500, 1e-3f);

    // And the other way round; a screen move converts pixels to the parent's units.
    tab->Set_Anchored_Position({0, 0});
    EXPECT_EQ(t.Local_Position(), (Vec3{0, 0, 0}));
    tab->Move_By_Screen_Delta({15, 5});
    // At half a pixel per unit, 15 and 5 pixels are 30 and 10 units.
    EXPECT_EQ(tab->Get_Anchored_Position(), (Vec2{30, 10}));
    tab->Set_Screen_Position({100, 100});
    EXPECT_NEAR(tab->Screen_Pivot().x, 100, 1e-3f);
    EXPECT_NEAR(tab->Screen_Pivot().y, 100, 1e-3f);
}

TEST_F(Rect_Transform_Test, Parent_Resize_Keeps_The_Anchored_Position)
{
    Game_Object* bar = engine.Create_Object("Bar", &canvas->Object());
    Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}); // top strip
    Game_Object* coin = engine.Create_Object("Coin", bar);
    Rect_Transform* rt = Place(coin, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {100, 100});
    // The strip is 100 pixels high, so its middle is at 960 - 50 = 910. The coin's right edge is
    // 10 pixels in from 540, giving 530 - 50 = 480 and 910 - 25 = 885.
    Expect_Rect(rt->Screen_Rect(), {480, 885, 50, 50});
    Screen::Set_Size(1080, 1920);
    EXPECT_EQ(rt->Get_Anchored_Position(), (Vec2{-20, 0}));
    // The scale is now 1, so the same units give twice the pixels: 1080 - 20 - 100 = 960 and 1820
    // - 50 = 1770.
    Expect_Rect(rt->Screen_Rect(), {960, 1770, 100, 100});
}

TEST_F(Rect_Transform_Test, Contains_Is_Half_Open_And_Size_Keeps_Anchors)
{
    Game_Object* o = engine.Create_Object("Box", &canvas->Object());
    Rect_Transform* rt = Place(o, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}); // pixels 0..50
    EXPECT_TRUE(rt->Contains({0, 0}));
    EXPECT_TRUE(rt->Contains({49.9f, 49.9f}));
    // The left and bottom edges belong to the element but the right and top ones do not, so two
    // elements side by side never both contain a point on their shared edge.
    EXPECT_FALSE(rt->Contains({50, 10}));
    EXPECT_FALSE(rt->Contains({-0.1f, 10}));

    Game_Object* s = engine.Create_Object("Stretch", &canvas->Object());
    Rect_Transform* stretched = Place(s, {0, 0}, {1, 0}, {0.5f, 0.5f}, {}, {-80, 100});
    // Axis 0 is the width. The anchors still span the full 1080 units, so the size delta has to
    // make up the difference: 500 - 1080 = -580.
    stretched->Set_Size_With_Current_Anchors(0, 500);
    EXPECT_EQ(stretched->Anchor_Max, (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(stretched->Size().x, 500);
    EXPECT_FLOAT_EQ(stretched->Size_Delta.x, 500 - 1080);
}

TEST_F(Rect_Transform_Test, Local_Points_Land_On_The_Screen_Through_Position_And_Scale)
{
    // The pivot is 100 units, or 50 pixels, right of the screen centre at 270.
    Rect_Transform* panel = Make_Rect(&canvas->Object(), "Panel", {100, 0}, {400, 400});
    panel->Get_Transform().Set_Local_Scale({2, 1, 1});
    // The panel's pivot is at pixel (320, 480); one unit is a pixel across and half a pixel up.
    Vec2 screen = panel->Local_To_Screen({-20, 40});
    EXPECT_NEAR(screen.x, 300, 1e-3f);
    EXPECT_NEAR(screen.y, 500, 1e-3f);
}
} // namespace
