/*
 * Checks the shop catalogue and the states its items pass through by clicks, releases, videos,
 * mission rewards and saved records. A typical test builds a small catalogue with Add_Item, loads
 * it with Use_Test_Catalogue, acts on one item, then compares its state and the changes heard. A
 * change is heard as a text of name and new state, and Take_Heard hands over what came since its
 * last call. Items added after loading are picked up when Use_Shop_List reads the list again. The
 * later tests cover listeners, the remote choice of catalogue and slot filters.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/UI_Control.h"
#include "platform/util/Log_Capture.h"
#include "platform/util/Random.h"
#include "progression/Remote_Config_Control.h"
#include "services/Message_Popup.h"
#include "shop/Not_Enough_Coins_Popup.h"
#include "shop/Shop_Fixture.h"

using Outcome = Stand_In_Ad_Service::e_Rewarded_Outcome;

// Adds nothing to its base; it gives these tests a suite name of their own.
class Shop_Control_Test : public Shop_Fixture
{
};

TEST_F(Shop_Control_Test, Catalogue_Is_Depth_First_Skipping_Switched_Off_Objects)
{
    Add_Item("A", {});
    Shop_Item* b = Add_Item("B", {});
    // Made a child of B to show the order: it comes after its parent and before C, at index 2.
    Add_Item("B_Child", {}, &b->Object());
    // Switched off before the catalogue is loaded, so it is neither listed nor found by name.
    Add_Item("Off", {})->Object().Set_Active(false);
    Add_Item("C", {});
    Use_Test_Catalogue();
    std::vector<std::string> names;
    for (auto& item : shop->Get_Shop_Items())
        names.push_back(item->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "B_Child", "C"}));
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("B_Child"), shop->Shop_Items[2].Get());
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("b_child"), nullptr) << "names compare case-sensitively";
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Off"), nullptr);
}

// Every row of the state table: the click, unlock, random unlock and mission reward events.
TEST_F(Shop_Control_Test, Transitions_Reach_The_Table_States_And_Tell_Each_Step)
{
    enum class Event
    {
        Click,
        Unlock,
        Unlock_Use_Now,
        Random_Unlock,
        Mission
    };
    // The steps heard show what the end state alone would not: a free release for use now passes
    // through Owned first, while a mission reward goes to In_Use at once.
    struct Case
    {
        const char* what;
        // Filled by position: state, slots, price, video flag, removable, sub-items, type, level.
        // What a row leaves out keeps its default.
        Item_Setup setup;
        Event event;
        int coins;
        S end;
        std::vector<std::string> heard;
    };
    // The price is tried at its edge: 300 coins buy an item for 300, 299 do not. The random unlock
    // of an owned item tells one step and not two, because setting a state the item already has is
    // silent.
    const Case cases[] = {
        {"locked click", {S::Locked}, Event::Click, 0, S::Locked, {}},
        {"level locked click", {S::Level_Locked}, Event::Click, 0, S::Level_Locked, {}},
        {"level reached, ad flag wins",
         {S::Level_Locked, {}, 500, true},
         Event::Unlock,
         0,
         S::RV_Locked,
         {"X:RV_Locked"}},
        {"level reached, priced", {S::Level_Locked, {}, 300}, Event::Unlock, 0, S::Buyable, {"X:Buyable"}},
        {"level reached, free", {S::Level_Locked}, Event::Unlock, 0, S::Owned, {"X:Owned"}},
        {"level reached, free, use now",
         {S::Level_Locked},
         Event::Unlock_Use_Now,
         0,
         S::In_Use,
         {"X:Owned", "X:In_Use"}},
        {"buyable, enough coins", {S::Buyable, {}, 300}, Event::Click, 300, S::In_Use, {"X:In_Use"}},
        {"buyable, too few coins", {S::Buyable, {}, 300}, Event::Click, 299, S::Buyable, {}},
        {"owned click", {S::Owned}, Event::Click, 0, S::In_Use, {"X:In_Use"}},
        {"worn removable click", {S::In_Use, {}, 0, false, true}, Event::Click, 0, S::Owned, {"X:Owned"}},
        {"worn fixed click", {S::In_Use}, Event::Click, 0, S::In_Use, {}},
        {"random unlock", {S::Locked}, Event::Random_Unlock, 0, S::In_Use, {"X:Owned", "X:In_Use"}},
        {"random unlock of an owned item", {S::Owned}, Event::Random_Unlock, 0, S::In_Use, {"X:In_Use"}},
        {"mission reward", {S::Level_Locked}, Event::Mission, 0, S::In_Use, {"X:In_Use"}},
        {"mission reward when worn", {S::In_Use}, Event::Mission, 0, S::In_Use, {}},
    };
    Game_Control* game = GDG::Game_Control.Get();
    Use_Test_Catalogue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Shop_Item* x = Add_Item("X", c.setup);
        // X was added after the catalogue was loaded, so the list is read again; what was heard up
        // to then is dropped below.
        shop->Use_Shop_List(0);
        game->Coins = c.coins;
        Take_Heard();
        switch (c.event)
        {
        case Event::Click:
            x->Item_Button_Clicked(nullptr);
            break;
        case Event::Unlock:
            x->Unlock_Item(false);
            break;
        case Event::Unlock_Use_Now:
            x->Unlock_Item(true);
            break;
        case Event::Random_Unlock:
            x->Random_Unlock_Item();
            break;
        case Event::Mission:
            x->Unlock_Item_For_Daily_Mission();
            break;
        }
        EXPECT_EQ(x->State, c.end);
        EXPECT_EQ(Take_Heard(), c.heard);
        // Holds for the row that buys, where 300 - 300 = 0. The row with 299 coins stays Buyable
        // and is passed over.
        if (c.end == S::In_Use && c.setup.state == S::Buyable)
        {
            EXPECT_EQ(game->Coins, 0) << "the price is paid";
        }
        // Destroyed and given a frame to go, so that the next round's X is the one item of that
        // name.
        Get_Engine().Destroy(&x->Object());
        Run_Frames(1);
    }
}

TEST_F(Shop_Control_Test, Putting_On_Takes_Off_Slot_Mates_Then_Wears_Sub_Items_Then_The_Item)
{
    Add_Item("Old_Hair", {S::In_Use, {G::Hair}});
    Add_Item("Old_Glasses", {S::In_Use, {G::Glasses}});
    Add_Item("Top", {S::In_Use, {G::Upper_Wear}});
    Add_Item("Old_Skirt", {S::In_Use, {G::Lower_Wear}});
    Add_Item("Shoes", {S::In_Use, {G::Shoes}});
    // Locked, yet it ends up worn: a sub-item does not have to be owned first.
    Add_Item("Skirt", {S::Locked, {G::Lower_Wear}});
    // Look itself covers hair and glasses, while the lower wear comes in through its sub-item.
    // Nowhere names no item and is passed over.
    Shop_Item* look =
        Add_Item("Look", {S::Owned, {G::Hair, G::Glasses}, 0, false, false, {"Skirt", "Nowhere"}});
    Use_Test_Catalogue();

    look->Item_Button_Clicked(nullptr);
    // Old_Skirt goes because Skirt takes its slot, not because of Look's own slots. Look comes
    // last, so a listener that hears of it finds its parts already in place.
    EXPECT_EQ(Take_Heard(), (std::vector<std::string>{"Old_Hair:Owned", "Old_Glasses:Owned",
                                                      "Old_Skirt:Owned", "Skirt:In_Use", "Look:In_Use"}));
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Top")->State, S::In_Use) << "other slots stay worn";
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Shoes")->State, S::In_Use);

    // Setting the state an item already has tells nobody.
    look->Set_State(S::In_Use);
    EXPECT_TRUE(Take_Heard().empty());
}

TEST_F(Shop_Control_Test, Sub_Items_That_Name_Each_Other_End)
{
    Add_Item("A", {S::Owned, {G::Hair}, 0, false, false, {"B"}});
    Add_Item("B", {S::Owned, {G::Glasses}, 0, false, false, {"A"}});
    Use_Test_Catalogue();
    // A puts on B, which names A again; the chain has to stop there or the click would never
    // return. Their different slots keep the two from taking each other off.
    shop->Get_Shop_Item_With_Name("A")->Item_Button_Clicked(nullptr);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("A")->State, S::In_Use);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("B")->State, S::In_Use);
}

TEST_F(Shop_Control_Test, The_Click_Callback_Comes_Only_When_The_Click_Did_Its_Work)
{
    struct Case
    {
        const char* what;
        Item_Setup setup;
        int coins;
        Outcome video;
        bool called;
        S end;
    };
    // The video outcome matters for the RV_Locked rows; the others carry Watch as a filler.
    const Case cases[] = {
        {"worn, not removable", {S::In_Use}, 0, Outcome::Watch, false, S::In_Use},
        {"worn, removable", {S::In_Use, {}, 0, false, true}, 0, Outcome::Watch, true, S::Owned},
        {"owned", {S::Owned}, 0, Outcome::Watch, true, S::In_Use},
        {"bought", {S::Buyable, {}, 100}, 100, Outcome::Watch, true, S::In_Use},
        {"video watched", {S::RV_Locked}, 0, Outcome::Watch, true, S::In_Use},
        {"video skipped", {S::RV_Locked}, 0, Outcome::Skip, false, S::RV_Locked},
        {"no video to show", {S::RV_Locked}, 0, Outcome::Unavailable, false, S::RV_Locked},
        {"level locked", {S::Level_Locked}, 0, Outcome::Watch, false, S::Level_Locked},
        {"locked", {S::Locked}, 0, Outcome::Watch, false, S::Locked},
    };
    Use_Test_Catalogue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Shop_Item* x = Add_Item("X", c.setup);
        shop->Use_Shop_List(0);
        GDG::Game_Control->Coins = c.coins;
        Set_Rewarded(c.video);
        int called = 0;
        // The lambda refers to a local of this round, so the video has to be over before the round
        // is. The three seconds below see to that, and they also let a wrong, late callback show
        // up.
        x->Item_Button_Clicked([&called] { ++called; });
        Run_Seconds(3); // a video runs over frames
        EXPECT_EQ(called, c.called ? 1 : 0);
        EXPECT_EQ(x->State, c.end);
        Get_Engine().Destroy(&x->Object());
        Run_Frames(1);
    }
}

TEST_F(Shop_Control_Test, Video_Items_Ask_For_A_Video_Named_After_Them_And_A_Late_Success_Does_Nothing)
{
    Shop_Item* x = Add_Item("Pink_Bun", {S::RV_Locked, {G::Hair}});
    Use_Test_Catalogue();
    Services::Stand_In_Ads().Take_Requests();
    // The haptics count runs on from earlier, so the check below compares with this starting
    // value.
    const int light = Services::Haptics().Count(Haptics::e_Haptic_Type::Light_Impact);
    x->Item_Button_Clicked(nullptr);
    auto requests = Services::Stand_In_Ads().Take_Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The quotes are part of the search, so a longer name that merely contains Pink_Bun does not
    // pass.
    EXPECT_NE(requests[0].To_Json_Text().find("\"Pink_Bun\""), std::string::npos)
        << requests[0].To_Json_Text();
    EXPECT_EQ(Services::Haptics().Count(Haptics::e_Haptic_Type::Light_Impact), light + 1);
    Run_Seconds(3);
    EXPECT_EQ(x->State, S::In_Use);
    Take_Heard();
    // Called by hand as if the video had been reported twice. The item is worn by now, and the
    // late report must neither tell a listener nor change the state.
    x->Ad_Watched_For_Item(); // a second success
    EXPECT_EQ(x->State, S::In_Use);
    EXPECT_TRUE(Take_Heard().empty());
}

TEST_F(Shop_Control_Test, A_Level_Locked_Click_Names_The_Level)
{
    // The 12 at the end is the level that the message has to name.
    Shop_Item* x = Add_Item("Jacket", {S::Level_Locked, {}, 0, false, false, {}, T::VIP, 12});
    Use_Test_Catalogue();
    x->Item_Button_Clicked(nullptr);
    EXPECT_EQ(GDG::UI_Control->Message_Popup_Control->Get_Message(), "Reach Level 12 to unlock!");
}

TEST_F(Shop_Control_Test, Random_Not_Owned_Draws_From_Every_Item_Not_Available)
{
    Add_Item("Locked", {S::Locked});
    Add_Item("Level", {S::Level_Locked});
    Add_Item("Owned", {S::Owned});
    Add_Item("Video", {S::RV_Locked});
    Add_Item("Worn", {S::In_Use});
    Add_Item("Buy", {S::Buyable});
    Use_Test_Catalogue();
    std::set<std::string> drawn;
    // With four candidates, 200 even draws miss a given one with a chance of 0.75 to the power of
    // 200, so in practice the full set comes out.
    for (int i = 0; i < 200; ++i)
        drawn.insert(shop->Get_Random_Not_Owned_Shop_Item()->Name());
    EXPECT_EQ(drawn, (std::set<std::string>{"Locked", "Level", "Video", "Buy"}));

    for (auto& item : shop->Shop_Items)
        item->Set_State_Directly(S::Owned);
    // With no candidate left the result is null, which a caller has to expect.
    EXPECT_EQ(shop->Get_Random_Not_Owned_Shop_Item(), nullptr);
}

TEST_F(Shop_Control_Test, The_Save_Record_Is_Json_In_Catalogue_Order_And_Applies_Without_Telling)
{
    Add_Item("Worn", {S::In_Use});
    Add_Item("Kept", {S::Owned});
    Add_Item("Untouched", {S::Buyable});
    Use_Test_Catalogue();
    // States are stored as numbers, 3 for Buyable, 4 for Owned and 5 for In_Use, so reordering the
    // states would change what existing records mean.
    EXPECT_EQ(shop->Get_Save_Data(), "{\"Shop_Items\":[{\"Item_Name\":\"Worn\",\"Item_State\":5},"
                                     "{\"Item_Name\":\"Kept\",\"Item_State\":4},"
                                     "{\"Item_Name\":\"Untouched\",\"Item_State\":3}]}");

    Log_Capture log;
    // Kept moves from 4 to 5, Gone names no item, and Worn carries a number past the last state.
    // Untouched is not mentioned and so keeps its state.
    shop->Set_Save_Data("{\"Shop_Items\":[{\"Item_Name\":\"Kept\",\"Item_State\":5},"
                        "{\"Item_Name\":\"Gone\",\"Item_State\":5},"
                        "{\"Item_Name\":\"Worn\",\"Item_State\":9}]}");
    EXPECT_TRUE(Take_Heard().empty()) << "applying a record tells no item listener";
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Kept")->State, S::In_Use);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Worn")->State, S::In_Use)
        << "a state that does not exist is skipped";
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Untouched")->State, S::Buyable);
    std::vector<std::string> warnings;
    for (auto& line : log.Lines())
        if (line.level == "WARNING")
            warnings.push_back(line.text);
    // Exactly one warning is expected: the unknown name Gone passes without one.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Shop_Data: Worn has no state 9; it keeps In_Use"}));

    // Taken after the record above was applied, so the bad texts are tried against states that
    // differ from the ones set up at the start.
    const std::string before = shop->Get_Save_Data();
    // A text that is not JSON, or has no array under Shop_Items, is ignored as a whole and does
    // not empty or reset the shop.
    for (const char* bad : {"", "{}", "[1]", "{\"Shop_Items\": 3}", "not json"})
    {
        shop->Set_Save_Data(bad);
        EXPECT_EQ(shop->Get_Save_Data(), before) << bad;
    }
}

TEST_F(Shop_Control_Test, A_Stored_State_Just_Outside_The_Known_Ones_Is_Skipped)
{
    Add_Item("Untouched", {S::Buyable});
    Use_Test_Catalogue();
    Log_Capture log;
    // In_Use is the last state, 5, so 6 and -1 are the nearest numbers outside the range on either
    // side.
    for (int bad : {int(S::In_Use) + 1, -1})
    {
        shop->Set_Save_Data(
            "{\"Shop_Items\":[{\"Item_Name\":\"Untouched\",\"Item_State\":" + std::to_string(bad) + "}]}");
        EXPECT_EQ(shop->Get_Shop_Item_With_Name("Untouched")->State, S::Buyable) << bad;
    }
    // The last known state itself still loads.
    shop->Set_Save_Data("{\"Shop_Items\":[{\"Item_Name\":\"Untouched\",\"Item_State\":5}]}");
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Untouched")->State, S::In_Use);
}

TEST_F(Shop_Control_Test, Listeners_Are_Added_Once_And_Removed_By_Owner_And_Method)
{
    Shop_Item* x = Add_Item("X", {S::Owned, {G::Hair}, 0, false, true});
    Use_Test_Catalogue();
    shop->Add_Item_Change_Listener(recorder, &Item_Change_Recorder::Item_Changed); // again: not added
    // The same object with another method counts as a listener of its own, so the next click is
    // heard twice.
    shop->Add_Item_Change_Listener(recorder, &Item_Change_Recorder::Other_Method);
    x->Item_Button_Clicked(nullptr);
    EXPECT_EQ(Take_Heard(), (std::vector<std::string>{"X:In_Use", "X:In_Use"}));
    // Removal goes by the pair of object and method, so the recorder's first registration stays
    // and hears the next click once.
    shop->Remove_Item_Change_Listener(recorder, &Item_Change_Recorder::Other_Method);
    x->Item_Button_Clicked(nullptr);
    EXPECT_EQ(Take_Heard(), (std::vector<std::string>{"X:Owned"}));

    // A listener whose object is gone is skipped.
    Get_Engine().Destroy(&recorder->Object());
    // The frame lets the destruction take effect. The click must then do its work although the
    // listener was never removed.
    Run_Frames(1);
    x->Item_Button_Clicked(nullptr);
    EXPECT_EQ(x->State, S::In_Use);
}

TEST_F(Shop_Control_Test, The_Remote_Value_Picks_The_Catalogue_Or_Warns_Out_Of_Range)
{
    Game_Object* second = Get_Engine().Create_Object("Second_Catalogue");
    Add_Item("First_Item", {S::Owned});
    Add_Item("Second_Item", {S::Owned}, second);
    Use_Test_Catalogue();
    // The test catalogue has index 0 and this one becomes 1, which makes 2 the first index past
    // the end.
    shop->Shop_Lists.push_back(second);
    Log_Capture log;
    // The values arrive once through the service; later changes are read the same way.
    Deliver_Remote({{"t11_level_list", "-1"}});
    Run_Frames(2);
    // Overwrites the value that Deliver_Remote put in and has the shop read it again. Without that
    // delivery there would be no such key here and the loop would change nothing.
    auto change = [&](const char* value)
    {
        for (auto& [key, text] : GDG::Remote_Config_Control->Config_Values)
            if (key == "t11_level_list")
                text = value;
        shop->Remote_Config_Changed();
    };
    change("2");
    // Both -1 and 2 have been refused by now, and the catalogue loaded before them stays in use.
    for (auto& item : shop->Shop_Items)
        EXPECT_EQ(item->Name(), "First_Item");
    change("1");
    ASSERT_EQ(shop->Shop_Items.size(), 1u);
    EXPECT_EQ(shop->Shop_Items[0]->Name(), "Second_Item");
    EXPECT_TRUE(Take_Heard().empty()) << "the switch changes no item";
    std::vector<std::string> shop_lines;
    // The achievement control reads the same key and can log about it too, so the comparison takes
    // just the lines that begin with the shop's name.
    for (auto& line : log.Texts())
        if (line.rfind("Shop_Control", 0) == 0)
            shop_lines.push_back(line);
    EXPECT_EQ(shop_lines,
              (std::vector<std::string>{"Shop_Control: Remote config shop list index is out of range: -1",
                                        "Shop_Control: Remote config shop list index is out of range: 2",
                                        "Shop_Control: Remote config shop list: 1"}));
}

TEST_F(Shop_Control_Test, Filters_Match_On_Any_Shared_Slot)
{
    // No catalogue is loaded here, because matching needs nothing but the item's own slots.
    Shop_Item* x = Add_Item("X", {S::Owned, {G::Hair, G::Glasses}});
    Shop_Item* bare = Add_Item("Bare", {S::Owned});
    EXPECT_TRUE(x->Filter_Matches({G::Shoes, G::Glasses}));
    EXPECT_FALSE(x->Filter_Matches({G::Shoes}));
    // An empty filter matches nothing; it does not stand for every slot. An item without slots
    // likewise fails the filter below.
    EXPECT_FALSE(x->Filter_Matches({}));
    EXPECT_FALSE(bare->Filter_Matches({G::Hair}));
}
