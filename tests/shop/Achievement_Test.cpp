/*
 * Checks how reached levels release shop items and how the offer screen walks the player through
 * them. A test fills the catalogue, sets the control's list of item names with levels, then calls
 * Unlock_At. That call either reports back at once, when nothing is released, or opens the screen,
 * whose clicks step through the released items and bring the callback after the last one. The
 * catalogue must be loaded before the check, since entries find their items by name. The last test
 * switches the list itself through a remote value.
 */
#include <gtest/gtest.h>

#include "core/UI_Control.h"
#include "platform/ui/Text.h"
#include "platform/util/Log_Capture.h"
#include "progression/Remote_Config_Control.h"
#include "services/Delay_Show_Element.h"
#include "shop/Achievement_Control.h"
#include "shop/Achievement_List.h"
#include "shop/Achievement_Show_Screen.h"
#include "shop/Shop_Fixture.h"

using Outcome = Stand_In_Ad_Service::e_Rewarded_Outcome;

class Achievement_Test : public Shop_Fixture
{
protected:
    // The base class goes first because it brings up the scene that both lookups need. A failed
    // ASSERT in SetUp also keeps the test body from running, so the tests use the two pointers
    // unchecked.
    void SetUp() override
    {
        Shop_Fixture::SetUp();
        control = GDG::Achievement_Control.Get();
        screen = GDG::UI_Control->Achievement_Show_Screen.Get();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(screen, nullptr);
    }

    // Runs the check at this level index; true when the callback came.
    bool Unlock_At(int level)
    {
        GDG::Game_Control->Current_Level_Index = level;
        // Cleared before the call because the callback can come inside it; clicks made later still
        // raise the same counter.
        called = 0;
        control->Unlock_Achievements([this] { ++called; });
        return called == 1;
    }

    bool Showing(const Ref<Game_Object>& group) const { return group && group->Active_Self(); }

    Achievement_Control* control = nullptr;
    Achievement_Show_Screen* screen = nullptr;
    int called = 0;
};

TEST_F(Achievement_Test, Entries_Are_Due_From_Their_Level_And_Show_In_Order)
{
    Add_Item("Jacket", {S::Level_Locked, {G::Upper_Wear}, 300});
    Add_Item("Mohawk", {S::Level_Locked, {G::Hair}});
    Add_Item("Owned_Glasses", {S::Owned, {G::Glasses}});
    Use_Test_Catalogue();
    // At level 4 the glasses entry is already due, but its item is owned, so the screen stays
    // closed. The other two become due at 5.
    control->Achievements = {{"Jacket", 5}, {"Mohawk", 5}, {"Owned_Glasses", 1}};

    EXPECT_TRUE(Unlock_At(4)) << "nothing due: the callback comes at once";
    EXPECT_FALSE(screen->Object().Active_Self());

    EXPECT_FALSE(Unlock_At(5));
    ASSERT_EQ(control->Current_Unlocked_Items.size(), 2u) << "an owned item releases nothing";
    // The price decides the new state: 300 makes the jacket Buyable, none makes the mohawk Owned
    // even before it is claimed.
    EXPECT_EQ(Take_Heard(), (std::vector<std::string>{"Jacket:Buyable", "Mohawk:Owned"}));
    ASSERT_TRUE(screen->Object().Active_Self());
    EXPECT_EQ(screen->Unlocked_Shop_Item->Name(), "Jacket");
    EXPECT_TRUE(Showing(screen->Buy_Now_Buttons));
    EXPECT_FALSE(Showing(screen->Free_Claim_Buttons));
    // Coins, with the coin sign beside it in the buy offer, never a money sign.
    EXPECT_EQ(screen->Info_Text->Get_Text(), "300");

    screen->Skip_Clicked();
    EXPECT_EQ(screen->Unlocked_Shop_Item->Name(), "Mohawk");
    EXPECT_TRUE(Showing(screen->Free_Claim_Buttons));
    EXPECT_EQ(screen->Info_Text->Get_Text(), "");
    EXPECT_EQ(called, 0);
    screen->Claim_Clicked();
    EXPECT_EQ(called, 1) << "after the second entry";
    EXPECT_FALSE(screen->Object().Active_Self());
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Mohawk")->State, S::In_Use) << "a claimed item is put on";
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Jacket")->State, S::Buyable);

    EXPECT_TRUE(Unlock_At(9)) << "released entries do nothing more";
}

TEST_F(Achievement_Test, A_Video_Offer_Shows_Its_Skip_Later_And_Ignores_A_Quick_Second_Click)
{
    // The video flag wins over the price of 500, so the release gives RV_Locked and not Buyable.
    Add_Item("Bun", {S::Level_Locked, {G::Hair}, 500, true});
    Use_Test_Catalogue();
    control->Achievements = {{"Bun", 2}};
    Set_Rewarded(Outcome::Skip);
    EXPECT_FALSE(Unlock_At(2));
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Bun")->State, S::RV_Locked);
    ASSERT_TRUE(Showing(screen->RV_Claim_Buttons));
    Game_Object& skip = screen->RV_Skip_Button->Object();
    EXPECT_FALSE(skip.Active_Self());
    Run_Seconds(2.4);
    EXPECT_FALSE(skip.Active_Self());
    Run_Seconds(0.2);
    EXPECT_TRUE(skip.Active_Self()) << "2.5 seconds later";

    // Taking the requests empties the record, so the count below covers the two clicks alone.
    Services::Stand_In_Ads().Take_Requests();
    screen->Watch_Ad_Clicked();
    Run_Seconds(1);
    screen->Watch_Ad_Clicked(); // within 5 seconds: ignored
    EXPECT_EQ(Services::Stand_In_Ads().Take_Requests().size(), 1u);
    EXPECT_EQ(called, 0) << "a video not watched moves nothing on";

    // 1 + 4.5 seconds have now passed since the click that counted, so the lock of five seconds is
    // over.
    Run_Seconds(4.5);
    Set_Rewarded(Outcome::Watch);
    screen->Watch_Ad_Clicked();
    Run_Seconds(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Bun")->State, S::In_Use);
}

TEST_F(Achievement_Test, An_Entry_Without_An_Item_Releases_A_Random_One_Not_Owned)
{
    Add_Item("Owned", {S::Owned, {G::Hair}});
    Add_Item("Video", {S::RV_Locked, {G::Hair}});
    Use_Test_Catalogue();
    // Switched off first so that the check below shows the release turning it on. As the one item
    // not owned, Video is also the sure result of the random draw.
    shop->Get_Shop_Item_With_Name("Video")->Watch_Ads = false;
    control->Achievements = {{"Nothing_By_This_Name", 1}};
    EXPECT_FALSE(Unlock_At(1));
    ASSERT_EQ(control->Current_Unlocked_Items.size(), 1u);
    EXPECT_EQ(control->Current_Unlocked_Items[0].Shop_Item_Name, "Video");
    Shop_Item* video = shop->Get_Shop_Item_With_Name("Video");
    EXPECT_TRUE(video->Watch_Ads) << "it comes back as a video offer";
    EXPECT_EQ(video->State, S::RV_Locked);
    EXPECT_EQ(Take_Heard(), (std::vector<std::string>{"Video:RV_Locked"}))
        << "the level lock itself is silent";
    screen->Skip_Clicked();
    EXPECT_EQ(called, 1);

    // With every item owned the entry falls back to the first, which the player keeps.
    video->Set_State_Directly(S::Owned);
    // A fresh entry is needed, since the one before has been released and would do nothing.
    control->Achievements = {{"Nothing_By_This_Name", 1}};
    EXPECT_TRUE(Unlock_At(1));
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Owned")->State, S::Owned);
}

TEST_F(Achievement_Test, The_Remote_Value_Picks_The_Set_Or_Warns)
{
    ASSERT_GE(control->Achievement_Lists.size(), 2u);
    // Rewrites the stored value in place and has the control read it again; a key not yet in
    // Config_Values would change nothing.
    auto change = [&](const char* value)
    {
        for (auto& [key, text] : GDG::Remote_Config_Control->Config_Values)
            if (key == "t11_level_list")
                text = value;
        control->Remote_Config_Changed();
    };
    change("1");
    EXPECT_EQ(control->Achievements.size(), control->Achievement_Lists[1]->Achievements.size());
    Log_Capture log;
    // An index past the end leaves the list chosen by 1 in force.
    change("7");
    EXPECT_EQ(control->Achievements.size(), control->Achievement_Lists[1]->Achievements.size());
    EXPECT_EQ(log.Texts().back(),
              "Achievement_Control: Remote config achievement list index is out of range: 7");
}
