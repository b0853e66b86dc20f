#include <gtest/gtest.h>

#include "shop/Shop_Fixture.h"
#include "shop/Shop_Item_Button_v01.h"
#include "shop/Shop_Item_Button_v02.h"
#include "shop/Stomp_Shop_Item_Button.h"

// The click rule every shop's item button shares: after a click on a video-locked item the
// button ignores clicks for five seconds, so a second tap cannot start a second video; items in
// other states take every click.
template <class Button> class Shop_Item_Button_Test : public Shop_Fixture
{
protected:
    Button* Make_Button(Shop_Item* item)
    {
        auto* button = Get_Engine().Create_Object("Button")->Add_Component<Button>();
        button->Init_Button(item, [this](Shop_Item*) { ++Clicks; });
        return button;
    }

    int Clicks = 0;
};

using Button_Types = ::testing::Types<Shop_Item_Button_v01, Shop_Item_Button_v02, Stomp_Shop_Item_Button>;
TYPED_TEST_SUITE(Shop_Item_Button_Test, Button_Types);

TYPED_TEST(Shop_Item_Button_Test, A_Video_Locked_Item_Ignores_Clicks_For_Five_Seconds)
{
    using S = Shop_Item::e_Item_State;
    Shop_Item* video = this->Add_Item("Video", {S::RV_Locked, {Shop_Item::e_Shop_Toggle_Group::Hair}});
    TypeParam* button = this->Make_Button(video);

    button->Click_Button();
    button->Click_Button();
    EXPECT_EQ(this->Clicks, 1) << "the second tap comes too soon";
    this->Run_Seconds(4.5f);
    button->Click_Button();
    EXPECT_EQ(this->Clicks, 1) << "4.5 s on";
    this->Run_Seconds(0.7f);
    button->Click_Button();
    EXPECT_EQ(this->Clicks, 2) << "over 5 s on";

    Shop_Item* coins = this->Add_Item("Coins", {S::Buyable, {Shop_Item::e_Shop_Toggle_Group::Hair}, 100});
    this->Clicks = 0;
    TypeParam* buy = this->Make_Button(coins);
    buy->Click_Button();
    buy->Click_Button();
    EXPECT_EQ(this->Clicks, 2) << "a coin item has no wait";
}
