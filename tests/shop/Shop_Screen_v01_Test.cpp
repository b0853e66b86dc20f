/*
 * Builds four items in different states, opens the screen and checks which view and text each
 * button shows, then clicks two of them and follows the effect on coins, states and the
 * neighbouring button.
 */
#include <gtest/gtest.h>

#include "core/UI_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"
#include "shop/Shop_Fixture.h"
#include "shop/Shop_Item_Button_v01.h"
#include "shop/Shop_Screen_v01.h"

class Shop_Screen_v01_Test : public Shop_Fixture
{
protected:
    // Usable only after Show has filled the content. The index matches the order of the Add_Item
    // calls, so 0 is Bob and 3 is Mask.
    Shop_Item_Button_v01* Button(size_t i) const
    {
        return screen->Shop_Menu_Content->Object().Child(i)->Get_Component<Shop_Item_Button_v01>();
    }
    Shop_Screen_v01* screen = nullptr;
};

TEST_F(Shop_Screen_v01_Test, One_Button_Per_Item_Acting_On_It_Directly)
{
    screen = GDG::UI_Control->Shop_Screen_v01.Get();
    ASSERT_NE(screen, nullptr);
    Add_Item("Bob", {S::In_Use, {G::Hair}});
    Add_Item("Cap", {S::Buyable, {G::Hair}, 40});
    Add_Item("Jacket", {S::Level_Locked, {G::Upper_Wear}, 0, false, false, {}, T::VIP, 12});
    Add_Item("Mask", {S::Level_Locked, {G::Glasses}});
    Use_Test_Catalogue();
    // Enough for the Cap at 40, leaving the 10 checked after the click.
    GDG::Game_Control->Coins = 50;
    screen->Show();
    ASSERT_EQ(screen->Shop_Menu_Content->Object().Child_Count(), 4u);
    EXPECT_TRUE(screen->Character_View_Setup->Active_Self()) << "the preview shows with the screen";
    EXPECT_TRUE(Button(0)->In_Use_View->Active_Self());
    EXPECT_TRUE(Button(1)->Buyable_View->Active_Self());
    EXPECT_EQ(Button(1)->Item_Price->Get_Text(), "40");
    EXPECT_TRUE(Button(2)->Locked_View->Active_Self());
    EXPECT_EQ(Button(2)->Unlock_Level->Get_Text(), "Lvl 12");
    EXPECT_EQ(Button(3)->Unlock_Level->Get_Text(), "") << "level 0 leaves the text as it was";

    Button(0)->Click_Button(); // worn, not removable
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Bob")->State, S::In_Use);
    // Cap and Bob share the Hair group, so buying Cap also puts it on and sends Bob back to owned.
    // Button 0 was not clicked this time, yet its view has to follow.
    Button(1)->Click_Button();
    EXPECT_EQ(GDG::Game_Control->Coins, 10);
    EXPECT_TRUE(Button(1)->In_Use_View->Active_Self());
    EXPECT_TRUE(Button(0)->Owned_View->Active_Self()) << "the item it replaced";
    EXPECT_FALSE(Button(0)->Buy_Confirm_Bg->Active_Self());

    screen->Hide();
    EXPECT_FALSE(screen->Character_View_Setup->Active_Self());
}
