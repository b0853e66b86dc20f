/*
 * Checks the coin and ticket wallet of Game_Control inside a running game: spending, earning,
 * taking back what a level gave, loading and display as text. Tests set the balances directly and
 * then call the spending or earning methods. The results show in the return value, the balance and
 * the popups or messages of the UI. Sums that would leave the range of int must stop at its ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Game_Screen.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"
#include "services/Message_Popup.h"
#include "shop/Not_Enough_Coins_Popup.h"
#include "shop/Not_Enough_Tickets_Popup.h"
#include "support/Main_Scene_Fixture.h"

class Wallet_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
        // These plain pointers lead into the current game. After Restart_Game they have to be
        // fetched again, which is why the reload test goes through GDG::Game_Control.
        game = GDG::Game_Control.Get();
        message = GDG::UI_Control->Message_Popup_Control.Get();
    }

    Game_Control* game = nullptr;
    Message_Popup* message = nullptr;
};

TEST_F(Wallet_Test, Spending_Pays_Or_Answers_With_A_Message)
{
    struct Case
    {
        const char* what;
        bool coins; // coins, else tickets
        int balance;
        int amount;
        bool show_message; // tickets only
        bool paid;
        const char* shown;
    };
    // A balance equal to the price is enough: 20 of 20 is paid and leaves 0, while 10 of 20 is
    // refused and stays 10.
    const Case cases[] = {
        {"nothing from nothing", true, 0, 0, true, true, ""},
        {"coins short", true, 10, 20, true, false, "NOT ENOUGH COINS!"},
        {"coins exact", true, 20, 20, true, true, ""},
        {"tickets short", false, 4, 5, true, false, "NOT ENOUGH TICKETS!"},
        {"tickets short, quietly", false, 4, 5, false, false, ""},
        {"tickets exact", false, 5, 5, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the message of an earlier refusal would be read again.
        message->Message_Text->Set_Text("");
        int& balance = c.coins ? game->Coins : game->Tickets;
        balance = c.balance;
        // Compared as a difference: a payment must refresh the screen exactly once and a refusal
        // not at all.
        const int updates = GDG::UI_Control->Game_Screen->Update_Count;
        const bool paid =
            c.coins ? game->Spend_Coins(c.amount) : game->Spend_Tickets(c.amount, c.show_message);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(balance, c.paid ? c.balance - c.amount : c.balance);
        EXPECT_EQ(message->Get_Message(), c.shown);
        EXPECT_EQ(GDG::UI_Control->Game_Screen->Update_Count - updates, c.paid ? 1 : 0);
    }
}

TEST_F(Wallet_Test, A_Short_Payment_With_A_Callback_Opens_The_Offer_Instead)
{
    int retried = 0;
    game->Coins = 40;
    // With a callback, a short balance opens the offer and the call still returns false. The
    // callback waits until the advert has been watched, so retried is 0 up to then and 1
    // afterwards.
    EXPECT_FALSE(game->Spend_Coins(60, [&retried] { ++retried; }));
    auto* coins_offer = GDG::UI_Control->Not_Enough_Coins_Popup.Get();
    EXPECT_TRUE(coins_offer->Object().Active_Self());
    EXPECT_EQ(coins_offer->Offer_Amount, 60) << "the full price is offered";
    coins_offer->Ad_Watch_Callback();
    EXPECT_EQ(retried, 1);

    game->Tickets = 2;
    EXPECT_FALSE(game->Spend_Tickets(3, 1, [] {}));
    auto* tickets_offer = GDG::UI_Control->Not_Enough_Tickets_Popup.Get();
    EXPECT_TRUE(tickets_offer->Object().Active_Self());
    EXPECT_EQ(tickets_offer->Offer_Amount, 1);
    EXPECT_TRUE(message->Get_Message().empty()) << "an offer, not a message";
    EXPECT_EQ(game->Coins, 40);
    EXPECT_EQ(game->Tickets, 2);

    // With enough tickets the same call pays at once: 2 - 2 leaves 0.
    EXPECT_TRUE(game->Spend_Tickets(2, 1, [] {}));
    EXPECT_EQ(game->Tickets, 0);
}

TEST_F(Wallet_Test, Earning_Saturates_Instead_Of_Wrapping)
{
    // Adding 10 would go 5 past the top for the wallet and 9 past it for the level's own count;
    // both must stop at INT_MAX.
    game->Coins = INT_MAX - 5;
    game->Current_Level_Coins = INT_MAX - 1;
    game->Earn_Coins(10, true);
    EXPECT_EQ(game->Coins, INT_MAX);
    EXPECT_EQ(game->Current_Level_Coins, INT_MAX);
    game->Earn_Coins(INT_MAX, false);
    EXPECT_EQ(game->Coins, INT_MAX);

    game->Tickets = INT_MAX;
    game->Earn_Tickets(1, true);
    EXPECT_EQ(game->Tickets, INT_MAX);
    // The level's count still rises although the full wallet could not take the ticket.
    EXPECT_EQ(game->Current_Level_Tickets, 1);

    // Taking back a huge attempt from a balance spent meanwhile stops at the bottom too.
    game->Coins = INT_MIN + 3;
    // INT_MIN + 3 less 10 would fall 7 below the bottom. The one ticket counted for the level is
    // taken back in the same call.
    game->Current_Level_Coins = 10;
    game->Lose_Current_Level_Coins_And_Tickets();
    EXPECT_EQ(game->Coins, INT_MIN);
    EXPECT_EQ(game->Tickets, INT_MAX - 1);
}

// A stored balance below zero (an old wrap, a damaged save) would keep the wallet shut for good.
TEST_F(Wallet_Test, A_Negative_Stored_Balance_Loads_As_Zero_And_Grows_From_There)
{
    // Fits in 32 bits, so only the check for a negative balance can catch it.
    Preset("Coins", -2147483000);
    Preset("Save_Data_Version", 3);
    Restart_Game();
    ASSERT_TRUE(Run_Until("section:Home_Section", 3.0));
    Game_Control& reloaded = *GDG::Game_Control;
    EXPECT_EQ(reloaded.Coins, 0);
    EXPECT_FALSE(reloaded.Spend_Coins(1));
    reloaded.Earn_Coins(1000, true);
    // Had the stored value been kept, the balance would still be about two billion below zero
    // after this.
    EXPECT_EQ(reloaded.Coins, 1000);
}

TEST_F(Wallet_Test, Balances_Read_As_Plain_Decimal_Text)
{
    game->SetCoins(-1234567);
    game->SetTickets(0);
    // A minus sign is allowed, but no separators between the thousands.
    EXPECT_EQ(game->GetCoinsText(), "-1234567");
    EXPECT_EQ(game->GetTicketsText(), "0");
}
