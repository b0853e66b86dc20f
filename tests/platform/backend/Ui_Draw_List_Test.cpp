/*
 * Builds small widget trees, turns them into a Ui_Draw_List and checks the order, kind, pixel
 * area, colour, clip and fill of the resulting items. The fixture supplies an engine and helpers;
 * a test makes canvas roots, hangs widgets below them, calls Build and reads Items. Build takes no
 * arguments and finds the canvases by itself, and building again on the same list replaces the
 * earlier items. Items are mostly read by index, so adding a widget in the middle of a test shifts
 * the indices checked after it.
 */
#include "platform/backend/common/Ui_Draw_List.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raw_Image.h"
#include "platform/ui/Rect_Mask.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace
{
using Kind = Ui_Draw_List::e_Kind;

// A 540 × 960 screen under a 1080 × 1920 canvas: a canvas unit is half a pixel.
class Ui_Draw_List_Test : public ::testing::Test
{
protected:
    // Screen is reset through static calls, so its state is shared by the whole process; resetting
    // before and after keeps one test's screen from reaching the next.
    Ui_Draw_List_Test() { Screen::Reset(); }
    ~Ui_Draw_List_Test() override { Screen::Reset(); }

    Game_Object* Canvas_Root(const std::string& name, int sort_order = 0)
    {
        Game_Object* o = engine.Create_Object(name);
        o->Add_Component<Canvas>()->Sort_Order = sort_order;
        return o;
    }
    // Centred on the parent, offset by position; canvas units.
    template <class G = Image>
    G* Widget(Game_Object* parent, const std::string& name, Vec2 position, Vec2 size)
    {
        // Hands back the graphic, not the object, so that a caller can set its sprite in the same
        // expression; Object() leads from there to the object when it has to be a parent.
        Game_Object* o = engine.Create_Object(name, parent);
        auto& rt = Rect_Transform::Require(*o);
        rt.Size_Delta = size;
        rt.Set_Anchored_Position(position);
        return o->Add_Component<G>();
    }
    // Image items give their sprite name, not the name of their object, so an image without a
    // sprite shows up as an empty string.
    std::vector<std::string> Names(const Ui_Draw_List& list)
    {
        std::vector<std::string> out;
        for (auto& item : list.Items)
            out.push_back(item.Kind == Kind::Text ? item.Content : item.Name);
        return out;
    }

    Engine engine;
};
} // namespace

TEST_F(Ui_Draw_List_Test, Canvases_Draw_By_Sort_Order_And_Trees_In_Order_Without_Hidden_Graphics)
{
    // The canvas that must draw last is created first, so creation order alone could not give the
    // expected result.
    Game_Object* top = Canvas_Root("Top", 5);
    Game_Object* bottom = Canvas_Root("Bottom", -1);
    Widget(top, "a", {}, {10, 10})->Sprite = "top_a";
    Image* hidden = Widget(top, "hidden", {}, {10, 10});
    hidden->Sprite = "hidden";
    // From here on, each widget is invisible for one reason of its own: inactive object, disabled
    // component, zero alpha, zero width. A width of 0 is enough even with a height of 10.
    hidden->Object().Set_Active(false);
    Image* off = Widget(top, "off", {}, {10, 10});
    off->Sprite = "off";
    off->Set_Enabled(false);
    Image* clear = Widget(top, "clear", {}, {10, 10});
    clear->Sprite = "clear";
    clear->Set_Alpha(0.0f);
    Widget(top, "zero", {}, {0, 10})->Sprite = "zero";
    Image* parent = Widget(bottom, "b", {}, {10, 10});
    parent->Sprite = "bottom_b";
    Widget(&parent->Object(), "child", {}, {10, 10})->Sprite = "bottom_child";
    // A bare Graphic has no picture and this Text has no words, so neither may leave an item.
    Widget<Graphic>(bottom, "touch_only", {}, {10, 10});
    Widget<Text>(bottom, "empty_text", {}, {10, 10});

    Ui_Draw_List list;
    list.Build();
    // Sort order -1 comes before 5, and a parent comes before its child so that the child is
    // painted over it.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"bottom_b", "bottom_child", "top_a"}));
}

TEST_F(Ui_Draw_List_Test, Items_Are_Screen_Pixels_With_Final_Colours_And_Kinds)
{
    Game_Object* root = Canvas_Root("Canvas");
    Image* panel = Widget(root, "Panel", {100, 200}, {400, 300});
    panel->Sprite = "Panel";
    panel->Set_Colour({1, 0, 0, 0.8f});
    panel->Set_Tint({0.5f, 1, 1, 1});
    auto* group = panel->Object().Add_Component<Canvas_Group>();
    group->Set_Alpha(0.5f);
    Widget(&panel->Object(), "Coin", {}, {100, 100})->Sprite = "coin";
    Widget(root, "Plain", {}, {100, 100});
    Widget(root, "Dot", {}, {100, 100})->Sprite = "Circle";
    Raw_Image* raw = Widget<Raw_Image>(root, "Preview", {}, {100, 100});
    raw->Texture = "Preview";
    raw->Uv_Rect = Rect(0.25f, 0, 0.5f, 1);
    Text* label = Widget<Text>(root, "Label", {}, {300, 80});
    label->Set_Text("1,234");
    label->Font_Size = 36;
    label->Bold = true;
    label->Alignment = Text_Anchor::Upper_Right;

    Ui_Draw_List list;
    list.Build();
    // Panel, its child Coin, then Plain, Dot, Preview and Label. The assertion stops the test here
    // if the count is wrong, before the indices below are used.
    ASSERT_EQ(list.Items.size(), 6u);
    const auto& p = list.Items[0];
    // The sprite picks the kind: "Panel" gives a rounded rectangle, "coin" an icon, "Circle" an
    // ellipse, and no sprite a plain rectangle.
    EXPECT_EQ(p.Kind, Kind::Rounded_Rectangle);
    // Centre (270, 480) + (50, 100) pixels, 200 × 150 pixels.
    EXPECT_EQ(p.Area, Rect(220.0f, 505.0f, 200.0f, 150.0f));
    // Colour, tint and group alpha multiply: red is 1 × 0.5 = 0.5, alpha is 0.8 × 1 × 0.5 = 0.4.
    EXPECT_NEAR(p.Tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.Tint.a, 0.4f, 1e-5f);
    EXPECT_GT(p.Corner_Radius, 0.0f);
    // Only a range is fixed for the radius: above zero and at most a third of the 150 pixel
    // height, which is 50.
    EXPECT_LE(p.Corner_Radius, 150.0f / 3.0f);
    EXPECT_EQ(list.Items[1].Kind, Kind::Icon);
    EXPECT_EQ(list.Items[1].Name, "coin");
    EXPECT_NEAR(list.Items[1].Tint.a, 0.5f, 1e-5f); // the group fades its children too
    EXPECT_EQ(list.Items[2].Kind, Kind::Rectangle);
    EXPECT_EQ(list.Items[3].Kind, Kind::Ellipse);
    EXPECT_EQ(list.Items[4].Kind, Kind::Texture);
    EXPECT_EQ(list.Items[4].Uv, Rect(0.25f, 0, 0.5f, 1));
    const auto& t = list.Items[5];
    EXPECT_EQ(t.Kind, Kind::Text);
    EXPECT_EQ(t.Content, "1,234");
    EXPECT_NEAR(t.Font_Pixels, 18.0f, 1e-4f);
    EXPECT_TRUE(t.Bold);
    EXPECT_EQ(t.Alignment, Text_Anchor::Upper_Right);

    // A pop tween scales the text with its box.
    label->Get_Transform().Set_Local_Scale({2, 2, 1});
    // The rebuild may move the items, so p and t must not be used after it; the label is looked up
    // by index again. Its size is 36 units × 0.5 × 2 = 36 pixels.
    list.Build();
    EXPECT_NEAR(list.Items[5].Font_Pixels, 36.0f, 1e-4f);
}

TEST_F(Ui_Draw_List_Test, Masks_Clip_What_Lies_Below_Them_And_Drop_What_They_Hide)
{
    Game_Object* root = Canvas_Root("Canvas");
    Image* view = Widget(root, "View", {}, {400, 400}); // pixels 170..370 × 380..580
    view->Object().Add_Component<Rect_Mask>();
    Image* inner = Widget(&view->Object(), "Inner", {200, 0}, {400, 400}); // x 270..470
    inner->Object().Add_Component<Rect_Mask>();
    // Centre x is 270 + 100 - 50 = 320, so the item covers 295..345 × 455..505 and lies wholly
    // inside both masks.
    Widget(&inner->Object(), "Item", {-100, 0}, {100, 100})->Sprite = "item";
    // 1000 units are 500 pixels: the widget covers x 745..795, far right of the view's edge at
    // 370, and is dropped.
    Widget(&view->Object(), "Scrolled_Away", {1000, 0}, {100, 100})->Sprite = "away";
    Widget(root, "Outside", {}, {100, 100})->Sprite = "free";

    Ui_Draw_List list;
    list.Build();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"", "", "item", "free"}));
    EXPECT_TRUE(list.Items[0].Clipped); // a mask's own graphic lies within itself
    const auto& item = list.Items[2];
    ASSERT_TRUE(item.Clipped);
    // Nested masks intersect: x runs from Inner's left edge 270 to View's right edge 370, y stays
    // 380..580.
    EXPECT_EQ(item.Clip, Rect(270.0f, 380.0f, 100.0f, 200.0f));
    EXPECT_FALSE(list.Items[3].Clipped);
}

TEST_F(Ui_Draw_List_Test, Filled_Images_Carry_Their_Fill_And_An_Empty_One_Draws_Nothing)
{
    Game_Object* root = Canvas_Root("Canvas");
    Image* bar = Widget(root, "Bar", {}, {400, 40});
    bar->Sprite = "Progress_Fill";
    bar->Image_Type = Image::e_Image_Type::Filled;
    bar->Fill_Method = Image::e_Fill_Method::Radial_360;
    bar->Fill_Origin = 2;
    bar->Fill_Clockwise = false;
    bar->Set_Fill_Amount(0.25f);
    Image* simple = Widget(root, "Simple", {}, {400, 40});
    simple->Set_Fill_Amount(0.25f); // ignored: not a filled image

    Ui_Draw_List list;
    list.Build();
    ASSERT_EQ(list.Items.size(), 2u);
    EXPECT_EQ(list.Items[0].Fill, Ui_Draw_List::e_Fill::Radial_360);
    EXPECT_FLOAT_EQ(list.Items[0].Fill_Amount, 0.25f);
    EXPECT_EQ(list.Items[0].Fill_Origin, 2);
    EXPECT_FALSE(list.Items[0].Fill_Clockwise);
    EXPECT_EQ(list.Items[1].Fill, Ui_Draw_List::e_Fill::None);

    // At zero the bar leaves no item at all, so the one that remains is Simple.
    bar->Set_Fill_Amount(0.0f);
    list.Build();
    EXPECT_EQ(list.Items.size(), 1u);
}
