/*
 * Opens the stand's shop window with a list of item names, a title, an auto-hide flag and a filter
 * of toggle groups, then checks what it offers. Names the player already owns give up their slot
 * to a random unowned item from the filter, and the result is cut to three buttons. Clicking a
 * button buys through the shop, and the flag decides whether the window then closes. The tests let
 * a frame pass between hiding the window and showing it again.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/UI_Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raw_Image.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"
#include "shop/Shop_Fixture.h"
#include "shop/Stomp_Shop_Item_Button.h"
#include "shop/Stomp_Shop_Screen.h"

class Stomp_Shop_Screen_Test : public Shop_Fixture
{
protected:
    void SetUp() override
    {
        Shop_Fixture::SetUp();
        screen = GDG::UI_Control->Stomp_Shop_Screen.Get();
        ASSERT_NE(screen, nullptr);
    }

    // Asks the screen for its final choice, after owned names were replaced or dropped, not for
    // the names passed to Show.
    std::vector<std::string> Offered() const
    {
        std::vector<std::string> names;
        for (Shop_Item* item : screen->Offered_Items())
            names.push_back(item->Name());
        return names;
    }

    // Valid only while the window has been filled by Show; the index is the slot of the offered
    // item.
    Stomp_Shop_Item_Button* Button(size_t i) const
    {
        return screen->Shop_Menu_Content->Object().Child(i)->Get_Component<Stomp_Shop_Item_Button>();
    }

    Stomp_Shop_Screen* screen = nullptr;
};

TEST_F(Stomp_Shop_Screen_Test, Owned_Names_Are_Refilled_From_The_Filter_Never_Twice_Nor_With_The_Stand_Names)
{
    Add_Item("Cap", {S::Buyable, {G::Hair}, 100});
    Add_Item("Owned_Bun", {S::Owned, {G::Hair}});
    Add_Item("Shades", {S::RV_Locked, {G::Glasses}});
    Add_Item("Braids", {S::Buyable, {G::Hair}, 50});
    Add_Item("Ponytail", {S::RV_Locked, {G::Hair}});
    Add_Item("Boots", {S::Buyable, {G::Shoes}, 50});
    Use_Test_Catalogue();
    // The refill is random, so one pass proves little. If Cap could be drawn again beside Braids
    // and Ponytail, an even draw would miss it twenty times running with a chance of only about
    // 0.0003.
    for (int run = 0; run < 20; ++run)
    {
        screen->Show({"Cap", "Owned_Bun", "Shades"}, "", true, {G::Hair});
        std::vector<std::string> offered = Offered();
        ASSERT_EQ(offered.size(), 3u);
        EXPECT_EQ(offered[0], "Cap");
        // Owned_Bun is replaced in its own slot. Cap is already on the stand, Boots fall outside
        // the filter, and that leaves these two.
        EXPECT_TRUE(offered[1] == "Braids" || offered[1] == "Ponytail") << offered[1];
        // The filter limits replacements only: Shades are glasses, but they were named by the
        // stand and are not owned, so they stay.
        EXPECT_EQ(offered[2], "Shades");
        EXPECT_EQ(screen->Shop_Title->Get_Text(), "LIMITED OFFER");
        screen->Hide();
        Run_Frames(1);
    }

    // Two owned slots draw two different names; with the pool empty a slot is dropped.
    shop->Get_Shop_Item_With_Name("Cap")->Set_State_Directly(S::In_Use);
    screen->Show({"Cap", "Owned_Bun", "Boots"}, "Hair Salon", true, {G::Hair});
    std::vector<std::string> offered = Offered();
    ASSERT_EQ(offered.size(), 3u);
    // Either name may come first, hence the set. Drawing one name twice would shrink it to one
    // entry and fail.
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.begin() + 2),
              (std::set<std::string>{"Braids", "Ponytail"}));
    EXPECT_EQ(screen->Shop_Title->Get_Text(), "Hair Salon");
    screen->Hide();
    Run_Frames(1);
    screen->Show({"Cap", "Owned_Bun"}, "", true, {});
    EXPECT_TRUE(Offered().empty()) << "an empty filter refills nothing";
    screen->Hide();
}

TEST_F(Stomp_Shop_Screen_Test, At_Most_Three_Buttons_And_Video_Items_Show_Their_Video)
{
    Shop_Item* a = Add_Item("A", {S::Buyable, {G::Hair}, 10});
    // Only A gets a clip, so the buttons for B and C show what happens without one: the icon takes
    // the place of the video.
    a->Video_Clip = {"a_clip", 30, 30.0f};
    Add_Item("B", {S::RV_Locked, {G::Hair}});
    Add_Item("C", {S::Buyable, {G::Hair}, 10});
    Add_Item("D", {S::Buyable, {G::Hair}, 10});
    Use_Test_Catalogue();
    screen->Show({"A", "B", "C", "D"}, "", true, {});
    // The cut keeps the first three names in the order given, so D is the one left out.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Button(0)->Item_Video->Object().Active_Self());
    EXPECT_FALSE(Button(0)->Item_Icon->Object().Active_Self());
    EXPECT_FALSE(Button(0)->Render_Texture.empty());
    EXPECT_EQ(Button(0)->Item_Video->Get_Texture(), Button(0)->Render_Texture);
    EXPECT_TRUE(Button(1)->Item_Icon->Object().Active_Self());
    EXPECT_FALSE(Button(1)->Item_Video->Object().Active_Self());
    EXPECT_TRUE(Button(1)->Watch_Ads_View->Active_Self());
    EXPECT_TRUE(Button(2)->Buyable_View->Active_Self());
    EXPECT_EQ(Button(2)->Item_Price->Get_Text(), "10");
}

TEST_F(Stomp_Shop_Screen_Test, A_Buy_Closes_The_Window_Unless_The_Stand_Keeps_It_Open)
{
    Add_Item("Cap", {S::Buyable, {G::Hair}, 100});
    Add_Item("Bun", {S::In_Use, {G::Hair}});
    Use_Test_Catalogue();
    GDG::Game_Control->Coins = 300;
    // The third argument is the auto-hide flag; false keeps the window open after a purchase.
    screen->Show({"Cap"}, "", false, {});
    Button(0)->Click_Button();
    EXPECT_TRUE(screen->Object().Active_Self());
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Cap")->State, S::In_Use);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Bun")->State, S::Owned);
    // The item's state is In_Use by now, but this button shows worn items with the owned view.
    EXPECT_TRUE(Button(0)->Owned_View->Active_Self()) << "the bought item shows as owned";
    EXPECT_EQ(GDG::Game_Control->Coins, 200);
    screen->Hide();
    Run_Frames(1);

    // Puts the item back on sale without giving the price back, so the second purchase is paid
    // from the remaining 200 coins.
    shop->Get_Shop_Item_With_Name("Cap")->Set_State_Directly(S::Buyable);
    screen->Show({"Cap"}, "", true, {});
    Button(0)->Click_Button();
    EXPECT_FALSE(screen->Object().Active_Self()) << "auto hide after the buy";
}
