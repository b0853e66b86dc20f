/*
 * Clicks trips in the started main scene and checks where each state leads: a ticket payment, a
 * rewarded video, a plain start or nothing at all. Click puts a state and a price on a list found
 * by name and presses it, the handler's callback adds to Callbacks, and Started compares the
 * game's bonus indices with that list. The pointers shared by the tests are fetched once in SetUp,
 * after the first level_ready, so later waits count from the second. The last two tests follow a
 * trip back to the regular sequence and its unlock state through the save record.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Level_Control.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Text.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "services/Level_Completed_Screen.h"
#include "services/Message_Popup.h"
#include "shop/Achievement_Show_Screen.h"
#include "shop/Not_Enough_Tickets_Popup.h"
#include "support/Main_Scene_Fixture.h"

using State = Bonus_Level_List::e_Item_State;

// The real main scene at a regular level past the first, with a trip chosen by each test.
class Bonus_Level_List_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        // Stored before Start_Game so that the run begins from them.
        Preset("Current_Level_Index", 2);
        Preset("Save_Data_Version", 3);
        Start_Game();
        // A fatal failure in SetUp also keeps the test body from running, so the pointers set
        // below are not used while null.
        ASSERT_TRUE(Run_Until("level_ready"));
        game = GDG::Game_Control.Get();
        lists = game->Bonus_Levels_Control.Get();
        message = GDG::UI_Control->Message_Popup_Control.Get();
    }

    // Null for a name the control does not know, which it reports as a negative index. Click uses
    // the result directly, so it needs a name that exists in the scene.
    Bonus_Level_List* List(const char* name)
    {
        const int index = lists->Get_Bonus_Level_List_Index(name);
        return index < 0 ? nullptr : lists->Bonus_Level_Lists[size_t(index)].Get();
    }

    // A trip set up as the test needs it, clicked as the travel screen does.
    Bonus_Level_List* Click(const char* name, State state, int price)
    {
        Bonus_Level_List* list = List(name);
        list->State = state;
        list->Price = price;
        list->Item_Button_Clicked([this] { ++Callbacks; });
        return list;
    }

    // A trip counts as started only at its first level. Both indices are -1 while no trip is
    // played.
    bool Started(const Bonus_Level_List* list) const
    {
        return game->Current_Bonus_Level_List_Index == lists->Get_Bonus_Level_List_Index(list->Name()) &&
               game->Current_Bonus_Level_Index == 0;
    }

    Game_Control* game = nullptr;
    Bonus_Levels_Control* lists = nullptr;
    Message_Popup* message = nullptr;
    int Callbacks = 0;
};

TEST_F(Bonus_Level_List_Test,
       One_Ticket_Short_Opens_The_Offer_And_After_Its_Video_The_Trip_Is_Paid_And_Starts)
{
    // 2 tickets against a price of 3 leave a gap of exactly 1, which is the amount the offer must
    // carry.
    game->Tickets = 2;
    Bonus_Level_List* list = Click("Paris", State::Buyable, 3);
    auto* offer = GDG::UI_Control->Not_Enough_Tickets_Popup.Get();
    ASSERT_TRUE(offer->Object().Active_Self());
    EXPECT_EQ(offer->Offer_Amount, 1);
    EXPECT_EQ(list->State, State::Buyable);
    EXPECT_EQ(game->Tickets, 2);
    EXPECT_EQ(Callbacks, 0);

    // The offer's video grants its ticket (not as a ticket of this level) and repeats the click.
    game->Earn_Tickets(offer->Offer_Amount, false);
    EXPECT_EQ(game->Tickets, 3);
    // With 2 + 1 = 3 tickets the price of 3 can be met, leaving 0. The callback given to the first
    // click is kept through the offer, so it runs only now.
    offer->Ad_Watch_Callback();
    EXPECT_EQ(game->Tickets, 0);
    EXPECT_EQ(list->State, State::Owned);
    EXPECT_TRUE(Started(list));
    EXPECT_EQ(Callbacks, 1);
    // The 2 asks for the second level_ready. SetUp already saw the first, which would otherwise
    // end this wait at once.
    ASSERT_TRUE(Run_Until("level_ready", 3.0, 2));
    EXPECT_EQ(game->Current_Scene_Name, list->Bonus_Levels[0]);
}

TEST_F(Bonus_Level_List_Test, Too_Few_Tickets_Shows_The_Message_And_Changes_Nothing)
{
    struct Case
    {
        int tickets;
        int price;
        bool offer;
    };
    // Gaps of 2 and 3 tickets give only the message. 4 against 3 pays and leaves 1, and 0 against
    // 1 is a gap of one, so the offer opens in place of the message.
    for (const Case c : {Case{1, 3, false}, Case{0, 3, false}, Case{4, 3, false}, Case{0, 1, true}})
    {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets, price " + std::to_string(c.price));
        auto* offer = GDG::UI_Control->Not_Enough_Tickets_Popup.Get();
        // The popup, the message text and the ticket count are shared by all cases, so what the
        // case before left is reset ahead of the click.
        offer->Object().Set_Active(false);
        message->Message_Text->Set_Text("");
        game->Tickets = c.tickets;
        Bonus_Level_List* list = Click("New_York", State::Buyable, c.price);
        const bool paid = c.tickets >= c.price;
        EXPECT_EQ(offer->Object().Active_Self(), c.offer);
        EXPECT_EQ(message->Get_Message(), paid || c.offer ? "" : "NOT ENOUGH TICKETS!");
        EXPECT_EQ(list->State, paid ? State::Owned : State::Buyable);
        EXPECT_EQ(game->Tickets, paid ? c.tickets - c.price : c.tickets);
        EXPECT_EQ(Callbacks, paid ? 1 : 0);
        Callbacks = 0;
    }
}

TEST_F(Bonus_Level_List_Test, A_Video_Locked_Trip_Opens_Only_For_A_Whole_Video_And_Starts_Once)
{
    auto& ads = Services::Stand_In_Ads();
    ads.Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    Bonus_Level_List* list = Click("Tokyo", State::RV_Locked, 0);
    // The video's outcome comes on a later frame and not within the click, so frames have to pass
    // before the state is worth checking.
    Run_Frames(10);
    EXPECT_EQ(list->State, State::RV_Locked);
    EXPECT_FALSE(game->Is_Bonus_Level_Playing());
    // back() below needs at least one request.
    ASSERT_FALSE(ads.Requests().empty());
    EXPECT_EQ(ads.Requests().back().Placement, "Tokyo");

    ads.Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Watch);
    list->Item_Button_Clicked([this] { ++Callbacks; });
    Run_Frames(10);
    EXPECT_EQ(list->State, State::Owned);
    EXPECT_TRUE(Started(list));
    EXPECT_EQ(Callbacks, 1);

    // A video that ends after the trip was opened some other way starts nothing.
    list->State = State::RV_Locked;
    list->Watch_Ad_For_Item();
    list->State = State::Owned;
    // With both indices back at -1, only a new start could make a bonus level count as playing
    // when the pending video ends.
    game->Current_Bonus_Level_List_Index = -1;
    game->Current_Bonus_Level_Index = -1;
    Run_Frames(10);
    EXPECT_FALSE(game->Is_Bonus_Level_Playing());
    EXPECT_EQ(Callbacks, 1);
}

TEST_F(Bonus_Level_List_Test, Coming_Soon_Ignores_Clicks_And_An_Owned_Trip_Starts_Again_From_Its_First_Level)
{
    Bonus_Level_List* soon = Click("Rio", State::Coming_Soon, 0);
    EXPECT_FALSE(game->Is_Bonus_Level_Playing());
    EXPECT_EQ(soon->State, State::Coming_Soon);
    EXPECT_EQ(Callbacks, 0);

    // Taken before the click, because starting a trip moves the regular index on.
    const int regular = game->Current_Level_Index;
    Bonus_Level_List* owned = Click("New_York", State::Owned, 5);
    EXPECT_TRUE(Started(owned));
    EXPECT_EQ(game->Current_Level_Index, regular + 1) << "the regular level left counts as passed";
    EXPECT_EQ(Callbacks, 1);
    ASSERT_TRUE(Run_Until("level_ready", 3.0, 2));
    // Puts the trip on its second level without playing the first, so that an index of 0
    // afterwards proves a restart.
    game->Current_Bonus_Level_Index = 1;
    // The handler also has to cope with an empty callback.
    owned->Item_Button_Clicked({});
    EXPECT_EQ(game->Current_Bonus_Level_Index, 0);
    // Each start adds one to the regular index, even when the level being left belongs to a trip:
    // regular + 1 after the first click, regular + 2 after this one.
    EXPECT_EQ(game->Current_Level_Index, regular + 2);
}

TEST_F(Bonus_Level_List_Test,
       After_The_Last_Level_Of_A_Trip_The_Regular_Sequence_Resumes_Without_An_Unlock_Screen)
{
    const int regular = game->Current_Level_Index;
    Bonus_Level_List* list = Click("Tokyo", State::Owned, 0);
    // Two levels or more, so that the loop covers both a step within the trip and the step out of
    // it.
    ASSERT_GE(list->Bonus_Levels.size(), 2u);
    // Number of the level_ready to wait for. The trip's first level is the second load of the run;
    // with three levels the loop waits for 2, 3 and 4, and the regular level after it is 5.
    int loads = 2;
    for (const std::string& level : list->Bonus_Levels)
    {
        ASSERT_TRUE(Run_Until("level_ready", 3.0, loads++));
        EXPECT_EQ(game->Current_Scene_Name, level);
        GDG::Level_Control->Level_Completed();
        GDG::UI_Control->Level_Completed_Screen->Next_Clicked();
        EXPECT_FALSE(GDG::UI_Control->Achievement_Show_Screen->Object().Active_Self()) << level;
    }
    ASSERT_TRUE(Run_Until("level_ready", 3.0, loads));
    EXPECT_FALSE(game->Is_Bonus_Level_Playing());
    // Only the start of the trip moved the regular index; the trip's own levels add nothing to it.
    EXPECT_EQ(game->Current_Level_Index, regular + 1);
    EXPECT_EQ(game->Current_Scene_Name, (*game->Levels)[size_t(regular + 1)]);
    // The default of 0 differs from the expected -1, so a missing key fails too.
    EXPECT_EQ(Store().Get_Int("Current_Bonus_Level_List_Index", 0), -1);
    // The record is searched as plain text, so the order of its keys and the absence of spaces are
    // part of what is expected.
    EXPECT_NE(Store().Get_String("Bonus_Levels_Control_Data").find(R"({"Name":"Tokyo","Unlocked":true})"),
              std::string::npos);
}

TEST_F(Bonus_Level_List_Test, A_Trip_Still_Locked_Stays_Locked_Through_Its_Save_Record)
{
    ASSERT_GE(lists->Bonus_Level_Lists.size(), 2u);
    Bonus_Level_List* owned = lists->Bonus_Level_Lists[0].Get();
    Bonus_Level_List* locked = lists->Bonus_Level_Lists[1].Get();
    owned->State = State::Owned;
    locked->State = State::Buyable;
    const std::string record = lists->Get_Save_Data();

    // As a restart finds them: authored states, then the record applied.
    owned->State = State::Buyable;
    // With both lists Buyable again, an unlocked trip after the next step can only come from the
    // record.
    locked->State = State::Buyable;
    lists->Set_Save_Data(record);
    EXPECT_TRUE(owned->Unlocked());
    EXPECT_FALSE(locked->Unlocked()) << record;
    EXPECT_EQ(locked->State, State::Buyable);
    // Saving again must give the same text, so applying a record loses and adds nothing.
    EXPECT_EQ(lists->Get_Save_Data(), record);
}
