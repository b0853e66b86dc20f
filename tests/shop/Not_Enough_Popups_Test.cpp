/*
 * Checks the two offers that open when a payment fails for lack of coins or tickets. Each offer
 * keeps the payment as a callback: a watched video grants the amount and then runs the callback,
 * which tries the payment again. A skipped video or a closed offer changes no balance.
 */
#include <gtest/gtest.h>

#include "core/UI_Control.h"
#include "platform/ui/Text.h"
#include "shop/Not_Enough_Coins_Popup.h"
#include "shop/Not_Enough_Tickets_Popup.h"
#include "shop/Shop_Fixture.h"

using Outcome = Stand_In_Ad_Service::e_Rewarded_Outcome;

class Not_Enough_Popups_Test : public Shop_Fixture
{
protected:
    Not_Enough_Coins_Popup* Coins_Popup() { return GDG::UI_Control->Not_Enough_Coins_Popup.Get(); }
    Not_Enough_Tickets_Popup* Tickets_Popup() { return GDG::UI_Control->Not_Enough_Tickets_Popup.Get(); }
};

TEST_F(Not_Enough_Popups_Test, A_Short_Buy_Is_Paid_After_The_Video_And_The_Balance_Stays)
{
    Shop_Item* dress = Add_Item("Dress", {S::Buyable, {G::Upper_Wear}, 250});
    Use_Test_Catalogue();
    Game_Control* game = GDG::Game_Control.Get();
    game->Coins = 100;
    int called = 0;
    dress->Item_Button_Clicked([&called] { ++called; });
    ASSERT_TRUE(Coins_Popup()->Object().Active_Self());
    // The shortfall would be 250 - 100 = 150, but the offer is for 250. After the video 100 + 250
    // = 350, and paying 250 brings the balance back to 100.
    EXPECT_EQ(Coins_Popup()->Offer_Amount, 250) << "the full price, not the shortfall";
    EXPECT_EQ(dress->State, S::Buyable);

    // A skipped video grants nothing and leaves the offer open.
    Set_Rewarded(Outcome::Skip);
    Coins_Popup()->Watch_Ad_Clicked();
    Run_Seconds(3);
    EXPECT_EQ(game->Coins, 100);
    EXPECT_TRUE(Coins_Popup()->Object().Active_Self());

    Set_Rewarded(Outcome::Watch);
    // Drops the request of the skipped video, so exactly one is expected below.
    Services::Stand_In_Ads().Take_Requests();
    Coins_Popup()->Watch_Ad_Clicked();
    auto requests = Services::Stand_In_Ads().Take_Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].To_Json_Text().find("\"Not_Enough_Coins\""), std::string::npos);
    Run_Seconds(3);
    EXPECT_EQ(game->Coins, 100) << "350 for an instant, then the item is bought";
    EXPECT_EQ(dress->State, S::In_Use);
    EXPECT_EQ(called, 1) << "the repeated click calls the click's callback";
    EXPECT_FALSE(Coins_Popup()->Object().Active_Self());

    // The grant is not coins of this level: giving the attempt up does not take it back.
    game->Lose_Current_Level_Coins_And_Tickets();
    EXPECT_EQ(game->Coins, 100);
}

TEST_F(Not_Enough_Popups_Test, The_Ticket_Offer_Reads_Get_1_Ticket_And_Repeats_The_Payment)
{
    Game_Control* game = GDG::Game_Control.Get();
    game->Tickets = 2;
    int paid = 0;
    // The second argument is the number of tickets offered. The stored callback repeats the
    // payment and adds 1 to paid if it succeeds: 2 + 1 = 3 tickets, minus 3, leaves 0.
    EXPECT_FALSE(game->Spend_Tickets(3, 1, [&] { paid += game->Spend_Tickets(3, 1, [] {}); }));
    Not_Enough_Tickets_Popup* popup = Tickets_Popup();
    ASSERT_TRUE(popup->Object().Active_Self());
    ASSERT_NE(popup->Offer_Text.Get(), nullptr);
    EXPECT_EQ(popup->Offer_Text->Get_Text(), "Get 1 Ticket");
    EXPECT_EQ(Not_Enough_Tickets_Popup::Offer_Text_For(3), "Get 3 Ticket") << "the word stays singular";

    popup->Watch_Ad_Clicked();
    Run_Seconds(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(game->Tickets, 0);
    EXPECT_FALSE(popup->Object().Active_Self());

    // Closing abandons the payment; the callback stays until the next opening.
    game->Tickets = 0;
    EXPECT_FALSE(game->Spend_Tickets(1, 1, [&paid] { ++paid; }));
    popup->Hide_Offer();
    EXPECT_FALSE(popup->Object().Active_Self());
    EXPECT_EQ(paid, 1);
    popup->Show_Offer(2); // without a callback: the stored one stays
    EXPECT_EQ(popup->Offer_Text->Get_Text(), "Get 2 Ticket");
    // Grants the tickets directly, without a video. The stored callback only counts and spends
    // nothing, so paid goes from 1 to 2 and both new tickets remain.
    popup->Give_Tickets();
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(game->Tickets, 2);
}
