/*
 * Drives the second shop screen through its own click handlers and checks prices, the random
 * unlock, the item lists and the saved unlock counts. SetUp gives the screen two categories and
 * three tier prices of known value, so the sums do not depend on the shipped settings. Tests that
 * need items fill the catalogue and switch to it before Show, then compare the screen, the shop's
 * item states and the player's coins.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/UI_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Scroll_Rect.h"
#include "platform/ui/Text.h"
#include "shop/Shop_Fixture.h"
#include "shop/Shop_Item_Button_v02.h"
#include "shop/Shop_Screen_v02.h"
#include "shop/Unlock_Buttons_v02.h"

using Outcome = Stand_In_Ad_Service::e_Rewarded_Outcome;

class Shop_Screen_v02_Test : public Shop_Fixture
{
protected:
    void SetUp() override
    {
        Shop_Fixture::SetUp();
        screen = GDG::UI_Control->Shop_Screen_v02.Get();
        ASSERT_NE(screen, nullptr);
        // Category 0 is hair and category 1 is shoes; the category indexes used in the tests refer
        // to this order.
        screen->Category_Groups = {{{G::Hair}}, {{G::Shoes}}};
        screen->Unlock_Costs = {{1000}, {1000}, {999}};
    }

    // Names come in button order, so comparisons check the order of a tier's list as well as its
    // content.
    std::vector<std::string> Listed(int tier) const
    {
        std::vector<std::string> names;
        for (Shop_Item_Button_v02* b : screen->Tier_Item_Buttons(tier))
            names.push_back(b->Get_Shop_Item()->Name());
        return names;
    }

    Shop_Screen_v02* screen = nullptr;
};

TEST_F(Shop_Screen_v02_Test, Unlock_Costs_Grow_By_Half_The_Base_Per_Unlock_In_Each_Tier)
{
    struct Case
    {
        int tier;
        int unlocks;
        int cost;
    };
    // The first price is three quarters of the tier's cost, and each unlock adds half of that
    // price: 750, then 1125, 1500, 1875 for a cost of 1000. The 999 tier checks that fractions are
    // cut off: 749.25 becomes 749, and half as much again gives 1123, not 1124.
    const Case cases[] = {{0, 0, 750}, {0, 1, 1125}, {0, 2, 1500}, {0, 3, 1875}, {2, 0, 749}, {2, 1, 1123}};
    for (const Case& c : cases)
    {
        screen->Current_Tier = c.tier;
        // Cleared for each case, so that only the count of the tier under test can raise the
        // price.
        screen->Unlock_Counts = {0, 0, 0};
        screen->Unlock_Counts[size_t(c.tier)] = c.unlocks;
        screen->Update_Unlock_Costs();
        EXPECT_EQ(screen->Current_Coins_Only_Cost, c.cost)
            << "tier " << c.tier << ", " << c.unlocks << " unlocks";
    }
    // One Glamour unlock shows 1125 there while Stylish keeps its own base.
    screen->Unlock_Counts = {0, 1, 0};
    screen->Show();
    screen->Tier_Button_Clicked(1);
    EXPECT_EQ(screen->Unlock_Buttons->Coins_Only_Text->Get_Text(), "1125");
    EXPECT_EQ(screen->Unlock_Buttons->Coins_Only_Text_2->Get_Text(), "1125");
    // The coins earned stay at the plain 1000; the count of one raises just the price.
    EXPECT_EQ(screen->Unlock_Buttons->Earn_Coins_Text->Get_Text(), "+1000");
    screen->Tier_Button_Clicked(0);
    EXPECT_EQ(screen->Unlock_Buttons->Coins_Only_Text->Get_Text(), "750");
    screen->Tier_Button_Clicked(3); // no such tier
    EXPECT_EQ(screen->Current_Tier, 0);
}

// Of the five items only Locked_Hair and Video_Hair are both locked and in the Stylish hair list.
// Buying twice must therefore yield these two in either order, which keeps the test independent of
// the random draw.
TEST_F(Shop_Screen_v02_Test, A_Random_Unlock_Comes_From_The_Current_Tier_And_Category_Only)
{
    Add_Item("Bob", {S::In_Use, {G::Hair}});
    Add_Item("Locked_Hair", {S::Locked, {G::Hair}});
    Add_Item("Video_Hair", {S::RV_Locked, {G::Hair}});
    Add_Item("Glam_Hair", {S::Buyable, {G::Hair}, 10, false, false, {}, T::Glamour});
    Add_Item("Locked_Shoes", {S::Locked, {G::Shoes}});
    Use_Test_Catalogue();
    Game_Control* game = GDG::Game_Control.Get();
    screen->Show();
    EXPECT_EQ(Listed(0), (std::vector<std::string>{"Bob", "Locked_Hair", "Video_Hair"}));
    EXPECT_EQ(Listed(1), (std::vector<std::string>{"Glam_Hair"}));

    // One coin short of the first price of 750.
    game->Coins = 749;
    screen->Unlock_With_Coins_Clicked();
    EXPECT_EQ(game->Coins, 749) << "too few coins: nothing at all";
    EXPECT_EQ(screen->Unlock_Counts, (std::vector<int>{0, 0, 0}));

    // Exactly the first and second price together, so a balance of 0 later proves that the price
    // grew between the two clicks.
    game->Coins = 750 + 1125;
    std::set<std::string> unlocked;
    // Drops what was recorded so far, so that the set below holds only changes caused by the two
    // unlocks.
    Take_Heard();
    screen->Unlock_With_Coins_Clicked();
    screen->Unlock_With_Coins_Clicked();
    for (const std::string& heard : Take_Heard())
        unlocked.insert(heard.substr(0, heard.find(':')));
    EXPECT_EQ(game->Coins, 0);
    EXPECT_TRUE(unlocked.count("Locked_Hair") && unlocked.count("Video_Hair"));
    EXPECT_FALSE(unlocked.count("Glam_Hair") || unlocked.count("Locked_Shoes"));
    EXPECT_EQ(screen->Unlock_Counts, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(screen->Current_Coins_Only_Cost, 1500);

    // Nothing left: coins stay, and no video is offered for nothing.
    game->Coins = 5000;
    // 5000 coins cover the price of 1500, so the refusal can come only from the lack of an item to
    // unlock.
    screen->Unlock_With_Coins_Clicked();
    EXPECT_EQ(game->Coins, 5000);
    Set_Rewarded(Outcome::Watch);
    auto videos = []
    {
        size_t n = 0;
        for (const auto& r : Services::Stand_In_Ads().Take_Requests())
            n += r.Kind == "rewarded";
        return n;
    };
    // Called for its side effect: it takes the requests logged so far, so the next count starts
    // from zero.
    videos();
    screen->Unlock_With_RV_Clicked();
    Run_Seconds(3);
    EXPECT_EQ(videos(), 0u);
    EXPECT_EQ(screen->Unlock_Counts, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(screen->Current_Coins_Only_Cost, 1500);

    // The shoes still have one to unlock: there the video plays and unlocks it.
    screen->Category_Button_Clicked(1);
    videos();
    screen->Unlock_With_RV_Clicked();
    // The request is there right after the click, but the unlock is checked only after three
    // seconds, when the video has had time to end.
    EXPECT_EQ(videos(), 1u);
    Run_Seconds(3);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Locked_Shoes")->State, S::In_Use);
    // Counts belong to tiers, not categories: a shoe unlocked by video raises the same Stylish
    // count as the two hair items bought with coins.
    EXPECT_EQ(screen->Unlock_Counts, (std::vector<int>{3, 0, 0}));
}

TEST_F(Shop_Screen_v02_Test, Only_Owned_Items_Answer_A_Click_And_Tiers_Keep_Their_Lists)
{
    Add_Item("Bob", {S::In_Use, {G::Hair}});
    Add_Item("Cap", {S::Owned, {G::Hair}, 0, false, true});
    Add_Item("Buy_Me", {S::Buyable, {G::Hair}, 10});
    Add_Item("Heels", {S::Owned, {G::Shoes}});
    Use_Test_Catalogue();
    GDG::Game_Control->Coins = 100;
    screen->Show();
    auto buttons = screen->Tier_Item_Buttons(0);
    // Buttons follow the order in which the items were added: 0 is Bob, 1 is Cap, 2 is Buy_Me.
    ASSERT_EQ(buttons.size(), 3u);
    buttons[2]->Click_Button();
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Buy_Me")->State, S::Buyable)
        << "locked items are not bought here";
    // 100 coins would have covered the price of 10, so it is not a lack of money that stops the
    // purchase.
    EXPECT_EQ(GDG::Game_Control->Coins, 100);
    buttons[1]->Click_Button();
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Cap")->State, S::In_Use);
    EXPECT_TRUE(buttons[1]->In_Use_View->Active_Self());
    // Cap takes the hair slot from Bob, so Bob's button must change too although it was not
    // clicked.
    EXPECT_TRUE(buttons[0]->Owned_View->Active_Self()) << "every button is updated";

    Scroll_Rect* scroll = screen->Scroll_Rects[0].Get();
    scroll->Set_Horizontal_Normalized_Position(0.5f);
    // Read back instead of assuming 0.5, so the later check compares with the position the scroll
    // rect really took.
    const float kept = scroll->Get_Horizontal_Normalized_Position();
    screen->Tier_Button_Clicked(1);
    screen->Tier_Button_Clicked(0);
    // Compares pointers, so rebuilt buttons for the same items would fail here.
    EXPECT_EQ(screen->Tier_Item_Buttons(0), buttons) << "tiers do not rebuild the lists";
    EXPECT_FLOAT_EQ(scroll->Get_Horizontal_Normalized_Position(), kept);
    screen->Category_Button_Clicked(1);
    Run_Frames(1);
    EXPECT_EQ(Listed(0), (std::vector<std::string>{"Heels"}));
    // Only categories 0 and 1 exist, so the click must leave the choice as it was.
    screen->Category_Button_Clicked(7);
    EXPECT_EQ(screen->Current_Category, 1);

    screen->Hide();
    EXPECT_FALSE(screen->Object().Active_Self());
    EXPECT_NE(Store().Get_String("Shop_Data").find("\"Cap\""), std::string::npos) << "closing saves";
}

TEST_F(Shop_Screen_v02_Test, The_Unlock_Counts_Record)
{
    screen->Unlock_Counts = {2, 0, 1};
    EXPECT_EQ(screen->Get_Save_Data(), "{\"Unlock_Counts\":[2,0,1]}");
    // The cases run in order on one screen, and the last two rely on the counts left by the third.
    // A short list fills up with zeros, a negative count becomes 0 and a fourth entry is dropped;
    // empty text or a value that is no list changes nothing.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"{\"Unlock_Counts\":[4,5,6]}", {4, 5, 6}},    {"{\"Unlock_Counts\":[3]}", {3, 0, 0}},
        {"{\"Unlock_Counts\":[1,-2,3,9]}", {1, 0, 3}}, {"", {1, 0, 3}},
        {"{\"Unlock_Counts\":\"x\"}", {1, 0, 3}},
    };
    for (auto& [text, counts] : cases)
    {
        screen->Set_Save_Data(text);
        EXPECT_EQ(screen->Unlock_Counts, counts) << text;
    }
}
