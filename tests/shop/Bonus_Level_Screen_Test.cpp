#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GDG.h"
#include "core/Section.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Game_Screen.h"
#include "platform/audio/Audio_Source.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Text.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "services/Audio_Control.h"
#include "services/Level_Failed_Screen.h"
#include "services/Message_Popup.h"
#include "shop/Bonus_Level_Item_Button.h"
#include "shop/Bonus_Level_Screen.h"
#include "shop/Spooky_Button.h"
#include "shop/Spooky_Popup.h"
#include "support/Main_Scene_Fixture.h"

using State = Bonus_Level_List::e_Item_State;

class Bonus_Level_Screen_Test : public Main_Scene_Fixture
{
protected:
    // The saved values go in before the start, so the game comes up at that index. It returns void
    // because a failed ASSERT_TRUE leaves the function with a bare return.
    void Start_At_Level(int index)
    {
        Preset("Current_Level_Index", index);
        Preset("Save_Data_Version", 3);
        Start_Game();
        ASSERT_TRUE(Run_Until("level_ready"));
        game = GDG::Game_Control.Get();
        screen = GDG::UI_Control->Bonus_Level_Screen.Get();
    }

    // Gives the cards in child order, which the tests compare with the order of the lists. A card
    // marked for destruction can still be a child for a while and is left out, so a quick close
    // and reopen does not count the old ones.
    std::vector<Bonus_Level_Item_Button*> Buttons() const
    {
        std::vector<Bonus_Level_Item_Button*> out;
        Game_Object* content = screen->Menu_Content.Get();
        for (size_t i = 0; i < content->Child_Count(); ++i)
            if (!content->Child(i)->Is_Destroy_Pending())
                out.push_back(content->Child(i)->Get_Component<Bonus_Level_Item_Button>());
        return out;
    }

    // Searches the cards now in the menu, so it finds nothing once the screen has closed. The name
    // is the list's own, with underscores, not the title on the card.
    Bonus_Level_Item_Button* Button_For(const std::string& name) const
    {
        for (auto* b : Buttons())
            if (b->Bonus_Level_List && b->Bonus_Level_List->Name() == name)
                return b;
        return nullptr;
    }

    // Taking the events drops the other kinds too, so a call whose result is ignored serves as a
    // reset.
    static std::vector<std::string> Design_Events()
    {
        std::vector<std::string> names;
        for (const auto& e : Services::Stand_In_Analytics().Take_Events())
            if (e.Kind == Analytics_Event::e_Kind::Design)
                names.push_back(e.Name);
        return names;
    }

    // Played on the effects layer since the last call.
    static bool Airplane_Played()
    {
        // A reference to the audio control's own list: clearing it below is what limits the next
        // call to newer sounds. An entry can be empty, hence the test of s before its name is
        // read.
        auto& played = GDG::Audio_Control->Audio_Layers[size_t(Audio_Control::e_Audio_Layers::SFX)];
        const bool found =
            std::any_of(played.begin(), played.end(),
                        [](const auto& s) { return s && s->Object().Name() == "Airplane_02"; });
        played.clear();
        return found;
    }

    Game_Control* game = nullptr;
    Bonus_Level_Screen* screen = nullptr;
};

TEST_F(Bonus_Level_Screen_Test, A_Ticket_Costs_Three_Quarters_Of_The_Configured_Price_Truncated)
{
    Start_At_Level(2);
    // Three quarters, cut down to whole coins: 99 gives 74.25 and costs 74, while 1 gives 0.75 and
    // costs nothing.
    for (auto [configured, charged] : {std::pair{100, 75}, {99, 74}, {1, 0}, {4, 3}})
    {
        SCOPED_TRACE(configured);
        screen->_Ticket_Price = configured;
        screen->Show();
        EXPECT_EQ(screen->Ticket_Price_Text->Get_Text(), std::to_string(charged));
        game->Coins = 1000;
        game->Tickets = 0;
        screen->Buy_Ticket_With_Coins();
        EXPECT_EQ(game->Coins, 1000 - charged);
        EXPECT_EQ(game->Tickets, 1);
        screen->Hide();
    }
    // 10 coins fall short of the 75 now charged, so nothing moves; the one ticket is left over
    // from the last round of the loop.
    game->Coins = 10;
    screen->_Ticket_Price = 100;
    screen->Buy_Ticket_With_Coins();
    EXPECT_EQ(game->Coins, 10);
    EXPECT_EQ(game->Tickets, 1);
    EXPECT_EQ(GDG::UI_Control->Message_Popup_Control->Get_Message(), "NOT ENOUGH COINS!");
}

TEST_F(Bonus_Level_Screen_Test, The_Screen_Shows_A_Card_Per_Trip_With_Its_Title_Price_And_State)
{
    Start_At_Level(2);
    screen->Show();
    const auto& lists = game->Bonus_Levels_Control->Bonus_Level_Lists;
    auto buttons = Buttons();
    // Fatal on purpose, since the loop indexes the cards by the number of lists.
    ASSERT_EQ(buttons.size(), lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
    {
        const Bonus_Level_List& list = *lists[i];
        Bonus_Level_Item_Button& b = *buttons[i];
        SCOPED_TRACE(list.Name());
        EXPECT_EQ(b.Bonus_Level_List.Get(), &list) << "in display order";
        std::string title = list.Name();
        for (char& c : title)
            if (c == '_')
                c = ' ';
        EXPECT_EQ(b.Item_Title->Get_Text(), title);
        EXPECT_EQ(b.Item_Price->Get_Text(), std::to_string(list.Price));
        EXPECT_EQ(b.Owned_View->Active_Self(), list.State == State::Owned);
        EXPECT_EQ(b.Buyable_View->Active_Self(), list.State == State::Buyable);
        EXPECT_EQ(b.Watch_Ads_View->Active_Self(), list.State == State::RV_Locked);
        EXPECT_EQ(b.Coming_Soon->Active_Self(), list.State == State::Coming_Soon);
    }
    // A title written out in full as well, so the check does not rest on the replacement loop
    // alone.
    EXPECT_EQ(Button_For("New_York")->Item_Title->Get_Text(), "New York");

    screen->Hide();
    Run_Frames(1);
    EXPECT_TRUE(Buttons().empty()) << "rebuilt on every opening";
    screen->Show();
    EXPECT_EQ(Buttons().size(), lists.size());
}

TEST_F(Bonus_Level_Screen_Test,
       Starting_A_Trip_Closes_The_Screen_With_The_Airplane_And_The_Event_Of_How_It_Opened)
{
    Start_At_Level(2);
    // One way into a trip. The state decides whether the click pays with tickets, asks for a video
    // or simply starts.
    struct Case
    {
        const char* list;
        State state;
        int tickets; // -1: just its price
        std::vector<std::string> events;
    };
    // Paris is paid with exactly its price in tickets, Tokyo starts without tickets after a video,
    // and New_York is owned already and so reports no bonus event.
    const Case cases[] = {
        {"Paris", State::Buyable, -1, {"Buy_Now_For_Bonus_Level:Paris"}},
        {"Tokyo", State::RV_Locked, 0, {"Watch_Ads_For_Bonus_Level:Tokyo"}},
        {"New_York", State::Owned, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list);
        Bonus_Level_List& list =
            *game->Bonus_Levels_Control
                 ->Bonus_Level_Lists[size_t(game->Bonus_Levels_Control->Get_Bonus_Level_List_Index(c.list))];
        list.State = c.state;
        game->Tickets = c.tickets < 0 ? list.Price : c.tickets;
        screen->Show();
        Run_Frames(1);
        // Drops the events and sounds of opening the screen, so the checks below see what the
        // click caused.
        Design_Events();
        Airplane_Played();
        Button_For(c.list)->Click_Button();
        Run_Frames(10); // the video answers a few frames later
        EXPECT_FALSE(screen->Object().Active_Self());
        EXPECT_TRUE(Airplane_Played());
        std::vector<std::string> bonus_events;
        for (const auto& e : Design_Events())
            if (e.find("Bonus_Level") != std::string::npos)
                bonus_events.push_back(e);
        EXPECT_EQ(bonus_events, c.events);
        EXPECT_TRUE(game->Is_Bonus_Level_Playing());
        // Waits for one more level_ready than has been counted so far, so the next trip starts
        // from a level that is up.
        ASSERT_TRUE(Run_Until("level_ready", 3.0, Count("level_ready") + 1));
    }
}

TEST_F(Bonus_Level_Screen_Test, Video_Clicks_Are_Locked_Out_For_Five_Seconds_And_Coming_Soon_Never_Reacts)
{
    Start_At_Level(2);
    auto& ads = Services::Stand_In_Ads();
    // Counts the rewarded requests since its last call and forgets them; requests of other kinds
    // are dropped uncounted.
    auto rewarded = [&ads]
    {
        int n = 0;
        for (const auto& r : ads.Take_Requests())
            n += r.Kind == "rewarded";
        return n;
    };
    // The check of the first click means something only this early: a lock-out wrongly measured
    // from time zero would still refuse it now, but not after five seconds.
    ASSERT_LT(Engine::Get().Unscaled_Time(), 5.0 - 0.1);
    game->Tickets = 0;
    screen->Show();
    rewarded();
    // Started less than five seconds ago, and nothing was clicked yet: the first click counts.
    screen->Buy_Ticket_With_RV();
    EXPECT_EQ(rewarded(), 1);
    Run_Frames(10);
    EXPECT_EQ(game->Tickets, 1);
    // The wait runs from the click that counted: the one about 4.5 seconds later is refused, and
    // the one 0.6 seconds after that is accepted. A refused click therefore does not start the
    // wait again, or the third would fail too.
    Run_Seconds(4.5);
    screen->Buy_Ticket_With_RV();
    EXPECT_EQ(rewarded(), 0);
    Run_Seconds(0.6);
    screen->Buy_Ticket_With_RV();
    EXPECT_EQ(rewarded(), 1);
    Run_Frames(10);
    EXPECT_EQ(game->Tickets, 2);

    // A video-locked trip's card is locked out too; a coming-soon card never reacts.
    ads.Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    Bonus_Level_Item_Button* spooky = Button_For("Spooky_Town");
    ASSERT_NE(spooky, nullptr);
    // A skipped video leaves the trip unstarted and the screen open for more clicks. The first of
    // these two counts although a ticket video was asked for a moment ago, so the card's lock-out
    // is apart from that of the ticket button.
    spooky->Click_Button();
    spooky->Click_Button();
    EXPECT_EQ(rewarded(), 1);
    Run_Seconds(5.1);
    spooky->Click_Button();
    EXPECT_EQ(rewarded(), 1);
    Button_For("Rio")->Click_Button();
    EXPECT_EQ(rewarded(), 0);
    EXPECT_TRUE(screen->Object().Active_Self());
    EXPECT_FALSE(game->Is_Bonus_Level_Playing());
}

TEST_F(Bonus_Level_Screen_Test, A_Ticket_Bought_Or_Watched_For_Is_Kept_When_The_Attempt_Is_Given_Up)
{
    Start_At_Level(2);
    struct Case
    {
        const char* how;
        int coins_before, coins_after;
    };
    // With 150 coins, one ticket for coins costs 75; a video costs nothing.
    const Case cases[] = {{"coins", 150, 75}, {"video", 150, 150}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        Run_Seconds(5.1); // past the lock-out of the video before
        game->Coins = c.coins_before;
        game->Tickets = 0;
        screen->_Ticket_Price = 100;
        screen->Show();
        if (c.how[0] == 'c')
            screen->Buy_Ticket_With_Coins();
        else
            screen->Buy_Ticket_With_RV();
        Run_Frames(10); // the video answers a few frames later
        screen->Hide();
        ASSERT_EQ(game->Tickets, 1);
        // A ticket crushed in the level is the attempt's own and goes back.
        game->Earn_Tickets(1, true);
        // Opens the failure section without playing the level to a loss. Two tickets are held at
        // this point, and giving up takes back the crushed one: 1 + 1 - 1 = 1.
        GDG::Section_Control->Level_Failed_Section->Start_Section();
        GDG::UI_Control->Level_Failed_Screen->Next_Clicked();
        EXPECT_EQ(game->Coins, c.coins_after);
        EXPECT_EQ(game->Tickets, 1);
        ASSERT_TRUE(Run_Until("level_ready", 5.0, Count("level_ready") + 1)) << "the retry";
    }
}

TEST_F(Bonus_Level_Screen_Test, The_Travel_Button_And_Popup_Appear_Once_From_The_Second_Level_On)
{
    Start_At_Level(0);
    Spooky_Button* button = GDG::UI_Control->Game_Screen->Spooky_Button.Get();
    Spooky_Popup* popup = GDG::UI_Control->Spooky_Popup.Get();
    // 11 seconds outlast both delays measured further down, about 1 for the popup and 10 for the
    // button, so neither is merely late.
    Run_Seconds(11);
    EXPECT_FALSE(button->Object().Active_Self()) << "not on level index 0";
    EXPECT_FALSE(popup->Object().Active_Self());

    // The index is set by hand with no level change, so the button and the popup have to be told
    // to look again.
    game->Current_Level_Index = 1;
    button->Show_Spooky_Button();
    popup->Show_Spooky_Popup();
    Run_Seconds(1.1);
    EXPECT_TRUE(popup->Object().Active_Self());
    EXPECT_FALSE(button->Object().Active_Self());
    // 1.1 + 9 seconds bring the total just past ten, by when the button has appeared.
    Run_Seconds(9);
    EXPECT_TRUE(button->Object().Active_Self());
    // Both marks are in the store once the two have appeared. Christmas_Popup is the popup's key,
    // although its class has another name.
    EXPECT_EQ(Store().Get_Int("Spooky_Button", 0), 1);
    EXPECT_EQ(Store().Get_Int("Christmas_Popup", 0), 1);

    // The popup offers its own trip; whatever happens, the click is reported.
    Design_Events();
    // Owned, so that the click starts the trip without tickets or a video.
    popup->Spooky_Town->State = State::Owned;
    popup->Button_Clicked();
    EXPECT_FALSE(popup->Object().Active_Self());
    EXPECT_TRUE(game->Is_Bonus_Level_Playing());
    EXPECT_EQ(game->Current_Bonus_Level_List_Index,
              game->Bonus_Levels_Control->Get_Bonus_Level_List_Index(popup->Spooky_Town->Name()));
    auto events = Design_Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Christmas_Popup_Clicked"), events.end());

    button->Open_Travel_Menu();
    EXPECT_FALSE(button->Object().Active_Self());
    EXPECT_TRUE(screen->Object().Active_Self());
    events = Design_Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Spooky_Pumpkin_Clicked"), events.end());

    // Never again, on any later level.
    button->Hide();
    // The level index is still 1, which was enough for both the first time.
    button->Show_Spooky_Button();
    popup->Show_Spooky_Popup();
    Run_Seconds(11);
    EXPECT_FALSE(button->Object().Active_Self());
    EXPECT_FALSE(popup->Object().Active_Self());
}
