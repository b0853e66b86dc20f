/*
 * Drives single missions through the events of the mission control and checks counting, states,
 * panel texts, rewards and listener lists. A test makes a mission, fills in its targets and calls
 * Init_Mission, which makes it active and registers it for its kind of event. Events sent to the
 * control then raise its counters until it is completed, and a claim pays the reward and moves it
 * to claimed. Counters belong to the mission but the listener lists belong to the shared control,
 * so loops that send events reset each mission before the next case. Totals such as coins and
 * saves are compared with values read beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gameplay/Player_Control.h"
#include "missions/Mission_Fixture.h"
#include "platform/util/Text_Case.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class Daily_Mission_Test : public Mission_Fixture
{
};

TEST_F(Daily_Mission_Test, Each_Objective_Counts_Its_Own_Event_And_Completes_At_Its_Target)
{
    // author fills in the targets before the mission starts, and play sends the events afterwards.
    // progress is the exact panel text expected, so it also pins rounding and overshoot.
    struct Case
    {
        const char* what;
        Kind kind;
        std::function<void(Daily_Mission&)> author;
        std::function<void(Daily_Mission_Control&)> play;
        const char* progress;
        State state;
    };
    // Crush looks for part of a name in any case, so "car" fits Police_Car_2 and CAR but not
    // Bus_1, while travel needs the exact name. Walking adds fractions and cuts them only in the
    // text: 30 + 7.8 is 37.8, shown as 37. With a step back, 9.5 - 2 + 2 stays at 9.5, shown as 9;
    // ignoring the negative step would give 11.5 and complete the mission. Gold is not capped, so
    // 60 + 70 shows as 130/100.
    const Case cases[] = {
        {"crush: a case-blind part of the name", Kind::Crush,
         [](Daily_Mission& m) { m.Crush_Obj_Name = "car", m.Crush_Count = 2; },
         [](Daily_Mission_Control& c) { c.Crushed("Police_Car_2"), c.Crushed("Bus_1"); }, "1/2",
         State::Active},
        {"crush: the target", Kind::Crush,
         [](Daily_Mission& m) { m.Crush_Obj_Name = "car", m.Crush_Count = 2; },
         [](Daily_Mission_Control& c) { c.Crushed("Police_Car_2"), c.Crushed("CAR"); }, "2/2",
         State::Completed},
        {"visit: the same city twice counts once", Kind::Visit_X_Cities,
         [](Daily_Mission& m) { m.Travel_Count = 2; },
         [](Daily_Mission_Control& c) { c.Travelled("Paris"), c.Travelled("Paris"); }, "1/2", State::Active},
        {"visit: two cities", Kind::Visit_X_Cities, [](Daily_Mission& m) { m.Travel_Count = 2; },
         [](Daily_Mission_Control& c) { c.Travelled("Paris"), c.Travelled("Tokyo"); }, "2/2",
         State::Completed},
        {"travel: the exact list name only", Kind::Travel,
         [](Daily_Mission& m) { m.Level_Name = "New_York"; },
         [](Daily_Mission_Control& c) { c.Travelled("new_york"), c.Travelled("Paris"); }, "0/1",
         State::Active},
        {"travel: there", Kind::Travel, [](Daily_Mission& m) { m.Level_Name = "New_York"; },
         [](Daily_Mission_Control& c) { c.Travelled("New_York"); }, "1/1", State::Completed},
        {"gold: past the target shows past it", Kind::Collect_X_Gold,
         [](Daily_Mission& m) { m.Gold_Collect_Count = 100; },
         [](Daily_Mission_Control& c) { c.Gold_Collected(60), c.Gold_Collected(70); }, "130/100",
         State::Completed},
        {"walk: whole metres walked", Kind::Walk, [](Daily_Mission& m) { m.Walk_Meters = 500; },
         [](Daily_Mission_Control& c) { c.Walked(30.0f), c.Walked(7.8f); }, "37/500", State::Active},
        {"walk: a step back counts back", Kind::Walk, [](Daily_Mission& m) { m.Walk_Meters = 10; },
         [](Daily_Mission_Control& c) { c.Walked(9.5f), c.Walked(-2.0f), c.Walked(2.0f); }, "9/10",
         State::Active},
        {"fever", Kind::Fever_X_Times, [](Daily_Mission& m) { m.Fever_Count = 2; },
         [](Daily_Mission_Control& c) { c.Fevered(), c.Crushed("Car"), c.Fevered(); }, "2/2",
         State::Completed},
        {"fail", Kind::Fail_X_Times, [](Daily_Mission& m) { m.Fail_Count = 3; },
         [](Daily_Mission_Control& c) { c.Failed(), c.Fevered(); }, "1/3", State::Active},
        {"completions", Kind::Complete_X_Daily_Missions,
         [](Daily_Mission& m) { m.Mission_Complete_Count = 2; },
         [](Daily_Mission_Control& c) { c.Daily_Mission_Completed(), c.Daily_Mission_Completed(); }, "2/2",
         State::Completed},
    };
    // Numbers the missions so that each case has a name of its own.
    int i = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Daily_Mission* mission = Make_Mission("Case_" + std::to_string(i++), c.kind);
        c.author(*mission);
        // Must come after author and before play: a mission that was not started hears no events.
        mission->Init_Mission();
        EXPECT_EQ(mission->State, State::Active);
        c.play(*control);
        EXPECT_EQ(mission->Get_Progress_Text(), c.progress);
        EXPECT_EQ(mission->State, c.state);
        mission->Reset_Mission(); // out of the lists for the next case
    }
}

TEST_F(Daily_Mission_Test, Only_An_Active_Mission_Hears_Events)
{
    // Never passed to Init_Mission, so it stays waiting and must miss all the failures below.
    Daily_Mission* waiting = Make_Mission("Waiting_Fails", Kind::Fail_X_Times);
    waiting->Fail_Count = 5;
    Daily_Mission* done = Make_Mission("Done_Fails", Kind::Fail_X_Times);
    done->Fail_Count = 1;
    done->Init_Mission();
    control->Failed();
    ASSERT_EQ(done->State, State::Completed);
    // The first failure completed the mission, so these two must leave its count at 1.
    control->Failed();
    control->Failed();
    EXPECT_EQ(waiting->Failed_Count, 0) << "never started";
    EXPECT_EQ(done->Failed_Count, 1) << "stays registered but ignores everything once completed";
    EXPECT_EQ(done->Get_Progress_Amount(), 1.0f);

    // If starting it again made a claimed mission active, the next failure would count and the
    // reward could be claimed a second time.
    done->Claim_Reward();
    done->Init_Mission(); // a finished mission registered again stays as it is
    EXPECT_EQ(done->State, State::Claimed);
    control->Failed();
    EXPECT_EQ(done->Failed_Count, 1);
}

TEST_F(Daily_Mission_Test, Completion_Missions_Count_Every_Other_Completion_Even_Of_Their_Own_Kind)
{
    Daily_Mission* walk = Make_Mission("Walk_A_Bit", Kind::Walk);
    walk->Walk_Meters = 1;
    Daily_Mission* one = Make_Mission("Complete_One", Kind::Complete_X_Daily_Missions);
    one->Mission_Complete_Count = 1;
    Daily_Mission* five = Make_Mission("Complete_Five", Kind::Complete_X_Daily_Missions);
    five->Mission_Complete_Count = 5;
    // The two completion missions must be listening before the walk completes, or they would miss
    // it.
    for (Daily_Mission* m : {walk, one, five})
        m->Init_Mission();

    // One event sets off a chain: 2 metres complete the walk, that completion brings "one" to its
    // target of 1, and the completion of "one" is announced in turn. "five" therefore hears two
    // completions from a single step.
    control->Walked(2.0f);
    EXPECT_EQ(walk->State, State::Completed);
    EXPECT_EQ(one->State, State::Completed);
    EXPECT_EQ(five->Mission_Completed_Count, 2) << "the walk and the first completion mission";

    const std::string popup = GDG::UI_Control->GetDailyMissionPopup()->Object().Name();
    EXPECT_FALSE(GDG::UI_Control->GetDailyMissionPopup()->Object().Active_Self());
    // The window does not open inside the completion itself, which is why it is still hidden just
    // above and shown only after these frames.
    Run_Frames(2);
    EXPECT_TRUE(GDG::UI_Control->GetDailyMissionPopup()->Object().Active_Self())
        << popup << " opens a moment after a completion";
}

TEST_F(Daily_Mission_Test, Panel_Texts_Follow_The_Objective)
{
    // The fields are written directly and no event is sent, so the texts and the amount have to
    // follow from the mission's data alone.
    struct Case
    {
        Kind kind;
        std::function<void(Daily_Mission&)> author;
        const char* action;
        const char* target;
        const char* progress;
        float amount;
    };
    // Text and amount may differ: 37.8 of 500 metres reads 37/500, but the amount keeps the
    // fraction. A target of 2.5 is shown in full. Travel has no counter here, so its 1/1 comes
    // from the claimed state. The amount is not limited to 1, as 130 of 100 gold gives 1.3; the
    // panel's bar does the limiting. Kind(42) stands for a value outside the named kinds and must
    // give empty texts and 0/1 instead of failing.
    const Case cases[] = {
        {Kind::Walk, [](Daily_Mission& m) { m.Walk_Meters = 500, m.Walked_Meters = 37.8f; }, "WALK",
         "500 METERS", "37/500", 37.8f / 500},
        {Kind::Walk, [](Daily_Mission& m) { m.Walk_Meters = 2.5f, m.Walked_Meters = 1; }, "WALK",
         "2.5 METERS", "1/2.5", 0.4f},
        {Kind::Crush,
         [](Daily_Mission& m) { m.Crush_Obj_Name = "car", m.Crush_Count = 3, m.Crushed_Count = 1; }, "SMASH",
         "3 CARS", "1/3", 1.0f / 3},
        {Kind::Travel, [](Daily_Mission& m) { m.Level_Name = "new_york"; }, "VISIT", "NEW YORK", "0/1", 0},
        {Kind::Travel, [](Daily_Mission& m) { m.Level_Name = "Paris", m.State = State::Claimed; }, "VISIT",
         "PARIS", "1/1", 1},
        {Kind::Fever_X_Times, [](Daily_Mission& m) { m.Fever_Count = 4, m.Fevered_Count = 1; }, "FEVER",
         "4 TIMES", "1/4", 0.25f},
        {Kind::Visit_X_Cities, [](Daily_Mission& m) { m.Travel_Count = 2; }, "VISIT", "2 CITIES", "0/2", 0},
        {Kind::Fail_X_Times, [](Daily_Mission& m) { m.Fail_Count = 2, m.Failed_Count = 2; }, "FAIL",
         "2 TIMES", "2/2", 1},
        {Kind::Collect_X_Gold,
         [](Daily_Mission& m) { m.Gold_Collect_Count = 100, m.Gold_Collected_Count = 130; }, "COLLECT",
         "100 GOLDS", "130/100", 1.3f},
        {Kind::Complete_X_Daily_Missions, [](Daily_Mission& m) { m.Mission_Complete_Count = 3; }, "COMPLETE",
         "3 MISSIONS", "0/3", 0},
        {Kind::Wear,
         [](Daily_Mission& m) { m.Wear_Item_Text = "red heels", m.Wear_Count = 2, m.Weared_Count = 1; },
         "WEAR", "RED HEELS", "1/2", 0.5f},
        {Kind(42), [](Daily_Mission&) {}, "", "", "0/1", 0},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        Daily_Mission* mission = Make_Mission("Texts_" + std::to_string(i++), c.kind);
        c.author(*mission);
        EXPECT_EQ(mission->Get_Action_Text(), c.action);
        EXPECT_EQ(mission->Get_Target_Text(), c.target);
        EXPECT_EQ(mission->Get_Progress_Text(), c.progress);
        // Amounts such as a third have no exact float value, so this comparison allows a few units
        // in the last place.
        EXPECT_FLOAT_EQ(mission->Get_Progress_Amount(), c.amount);
    }
}

TEST_F(Daily_Mission_Test, Upper_Case_Follows_English_Rules_On_Every_Device)
{
    // Under Turkish rules a small i becomes a dotted capital, which would change the names shown,
    // so the device language must have no influence.
    EXPECT_EQ(Text_Case::To_Upper("istanbul_trip"), "ISTANBUL_TRIP") << "no dotted capital I";
    // In UTF-8 an accented letter takes more than one byte, so raising single bytes would miss it.
    // The Polish and Cyrillic lines check the same for other alphabets.
    EXPECT_EQ(Text_Case::To_Upper("café crème"), "CAFÉ CRÈME");
    EXPECT_EQ(Text_Case::To_Upper("łódź"), "ŁÓDŹ");
    EXPECT_EQ(Text_Case::To_Upper("москва"), "МОСКВА");
    EXPECT_EQ(Text_Case::To_Upper("straße 7"), "STRAßE 7") << "sharp s has no one-letter capital";
    // The byte 0xff cannot occur in UTF-8; it has to stay while the letters around it are still
    // raised. Keep the space after it in the literal, because a hex escape also swallows following
    // hex digits and b is one.
    EXPECT_EQ(Text_Case::To_Upper("bad \xff byte"), "BAD \xff BYTE") << "malformed text passes through";
    EXPECT_TRUE(Text_Case::Contains_Ignoring_Case("Police_CAR_2", "car"));
    EXPECT_FALSE(Text_Case::Contains_Ignoring_Case("Bus_1", "car"));
}

TEST_F(Daily_Mission_Test, Claiming_Pays_Once_And_Only_A_Completed_Mission)
{
    // Reward_Type is left at its default here, which pays coins. Neither mission sets Fail_Count,
    // and the single failure below is enough to complete both.
    Daily_Mission* coins = Make_Mission("Coins_Mission", Kind::Fail_X_Times);
    coins->Give_Coins = 150;
    Daily_Mission* tickets = Make_Mission("Tickets_Mission", Kind::Fail_X_Times);
    tickets->Reward_Type = Reward::Ticket;
    tickets->Give_Tickets = 2;
    for (Daily_Mission* m : {coins, tickets})
        m->Init_Mission();

    const int coins_before = game->Coins;
    const int tickets_before = game->Tickets;
    const int level_coins = game->Current_Level_Coins;
    // Claimed too early on purpose: the mission is active but not completed, so neither coins nor
    // a claim event may follow.
    coins->Claim_Reward();
    EXPECT_EQ(game->Coins, coins_before) << "an active mission pays nothing";
    EXPECT_EQ(Design_Events("Daily_Mission_Claimed:"), 0);

    control->Failed();
    // Read after the failure, so that only saves made by the clicks are counted.
    const int saves = Count("saved");
    // The second round clicks missions that are already claimed. Paying again would show as 300
    // coins, 4 tickets and 4 saves instead of 150, 2 and 2.
    for (int i = 0; i < 2; ++i)
    {
        coins->Claim_Button_Clicked();
        tickets->Claim_Button_Clicked();
    }
    EXPECT_EQ(game->Coins, coins_before + 150);
    EXPECT_EQ(game->Tickets, tickets_before + 2);
    // The reward goes to the player's total and must stay out of the count kept for the current
    // level.
    EXPECT_EQ(game->Current_Level_Coins, level_coins) << "not coins of the level";
    EXPECT_EQ(coins->State, State::Claimed);
    EXPECT_EQ(Design_Events("Daily_Mission_Claimed:Coins_Mission"), 1);
    EXPECT_EQ(Design_Events("Daily_Mission_Claimed:Tickets_Mission"), 1);
    EXPECT_EQ(Count("saved") - saves, 2) << "each claim saves once";
}

TEST_F(Daily_Mission_Test, A_Watched_Video_Finishes_Pays_And_Counts_An_Active_Mission)
{
    Daily_Mission* walk = Make_Mission("Walk_By_Video", Kind::Walk);
    walk->Walk_Meters = 500;
    walk->RV_Claim = true;
    walk->Give_Coins = 75;
    // Listens for completions, to show that finishing by video is announced like finishing by
    // walking.
    Daily_Mission* counter = Make_Mission("Count_Completions", Kind::Complete_X_Daily_Missions);
    counter->Mission_Complete_Count = 5;
    for (Daily_Mission* m : {walk, counter})
        m->Init_Mission();
    // Leaves the walk partly done, so a skipped video can be told from one that resets or fills
    // the progress.
    control->Walked(12.0f);

    auto& ads = Services::Stand_In_Ads();
    // The outcome has to be chosen before the click that starts the video. The frames run after
    // the click let its result arrive.
    ads.Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    const int coins = game->Coins;
    walk->Claim_Button_Clicked();
    Run_Frames(3);
    EXPECT_EQ(walk->State, State::Active) << "a skipped video changes nothing";
    EXPECT_EQ(walk->Get_Progress_Text(), "12/500");
    EXPECT_EQ(game->Coins, coins);

    ads.Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Watch);
    walk->Claim_Button_Clicked();
    Run_Frames(3);
    EXPECT_EQ(walk->State, State::Claimed);
    // Watching fills the count up to the target, from 12 to 500, so the panel does not show a
    // claimed mission as unfinished.
    EXPECT_EQ(walk->Get_Progress_Text(), "500/500");
    EXPECT_EQ(game->Coins, coins + 75);
    EXPECT_EQ(counter->Mission_Completed_Count, 1);
    EXPECT_EQ(Design_Events("Daily_Mission_Claimed:Walk_By_Video"), 1);

    // A video finishing late, after the mission was claimed some other way, pays nothing more.
    walk->RV_Claim_Watched();
    EXPECT_EQ(game->Coins, coins + 75);
    // Handling the late result again would have left 150 coins more than at the start and a count
    // of 2.
    EXPECT_EQ(counter->Mission_Completed_Count, 1);
}

TEST_F(Daily_Mission_Test, Resetting_Starts_Only_The_Walk_And_Crush_Counts_Over)
{
    Daily_Mission* fever = Make_Mission("Fever_Three", Kind::Fever_X_Times);
    fever->Fever_Count = 3;
    fever->Init_Mission();
    control->Fevered();
    control->Fevered();
    // These fields belong to other kinds and are filled by hand, so that one reset shows which
    // counts it clears and which it keeps.
    fever->Walked_Meters = 4;
    fever->Crushed_Count = 2;
    fever->Visited_Cities = {"Paris"};
    // Read while the mission is registered, so the reset must lower it by exactly one, whatever
    // other missions are listening.
    const size_t listeners = control->Fever_Listeners.Count();

    fever->Reset_Mission();
    EXPECT_EQ(fever->State, State::Waiting);
    // The fevers and the visited cities survive the reset; only metres and crushed objects go back
    // to zero.
    EXPECT_EQ(fever->Fevered_Count, 2);
    EXPECT_EQ(fever->Walked_Meters, 0.0f);
    EXPECT_EQ(fever->Crushed_Count, 0);
    EXPECT_EQ(fever->Visited_Cities.size(), 1u);
    EXPECT_EQ(control->Fever_Listeners.Count(), listeners - 1);

    fever->Reset_Mission(); // not in the list any more: nothing to remove
    EXPECT_EQ(control->Fever_Listeners.Count(), listeners - 1);
}

TEST_F(Daily_Mission_Test, A_Listener_Entry_Per_Registration_And_Removal_Takes_The_Last)
{
    Daily_Mission* twice = Make_Mission("Registered_Twice", Kind::Collect_X_Gold);
    // The target is far above the gold collected here, because a completed mission would stop
    // counting and spoil the sums below.
    twice->Gold_Collect_Count = 1000;
    Daily_Mission* other = Make_Mission("Registered_Once", Kind::Collect_X_Gold);
    other->Gold_Collect_Count = 1000;
    // The order of these calls matters: it puts the entries in the list as twice, other, twice,
    // which lets the removal below show which end it takes from.
    twice->Init_Mission();
    other->Init_Mission();
    twice->Init_Mission();
    control->Gold_Collected(10);
    EXPECT_EQ(twice->Gold_Collected_Count, 20) << "one call per entry";

    // Takes one entry and leaves twice, other at the end of the list. Removing the earlier entry
    // instead would leave other, twice.
    control->Remove_Collect_Gold_Listener(twice, &Daily_Mission::Gold_Collected);
    const auto& entries = control->Collect_Gold_Listeners.Get_Entries();
    // Other missions may be registered before these two, so the entries are counted from the end
    // of the list.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[entries.size() - 1].Owner, other) << "the later entry of the mission went";
    EXPECT_EQ(entries[entries.size() - 2].Owner, twice);
    control->Gold_Collected(10);
    // With one entry left, 10 more gold counts once: 20 + 10 is 30, while the other mission goes
    // from 10 to 20.
    EXPECT_EQ(twice->Gold_Collected_Count, 30);
    EXPECT_EQ(other->Gold_Collected_Count, 20);
}

namespace
{
// Catalogue items not worn now, whatever the catalogue holds.
std::vector<Shop_Item*> Items_Not_Worn(size_t count)
{
    // The result can be shorter than asked when too few items qualify, so callers check its size
    // before using an index. Worn items are left out because a test could not see them being put
    // on.
    std::vector<Shop_Item*> items;
    for (const auto& item : GDG::Shop_Control->Get_Shop_Items())
        if (item && item->State != Shop_Item::e_Item_State::In_Use && items.size() < count)
            items.push_back(item.Get());
    return items;
}
} // namespace

TEST_F(Daily_Mission_Test, Wear_Counts_Matching_Items_Put_On_And_Each_Only_Once)
{
    const auto items = Items_Not_Worn(3);
    ASSERT_EQ(items.size(), 3u);
    const std::string first = items[0]->Name();
    Daily_Mission* wear = Make_Mission("Wear_Two", Kind::Wear);
    wear->Wear_Count = 2;
    // One name is given in capitals and the other in small letters, so both count only if the
    // comparison ignores case.
    wear->Shop_Item_Names = {Text_Case::To_Upper(first), Text_Case::To_Lower(items[1]->Name())};
    wear->Init_Mission();
    using Item = Shop_Item::e_Item_State;
    control->Shop_Item_Changed(first, Item::Owned);
    EXPECT_EQ(wear->Weared_Count, 0) << "bought is not worn";
    // The first time on gives 1. Taking the item off and putting it on again adds nothing, and
    // neither does the third item, which is not in the list.
    control->Shop_Item_Changed(first, Item::In_Use);
    control->Shop_Item_Changed(first, Item::Owned);
    control->Shop_Item_Changed(first, Item::In_Use);
    control->Shop_Item_Changed(items[2]->Name(), Item::In_Use);
    EXPECT_EQ(wear->Weared_Count, 1) << "the same item twice and one that does not match do not count";
    // The list keeps the name as the event gave it, not the capitals written in Shop_Item_Names.
    EXPECT_EQ(wear->Weared_Items, std::vector<std::string>{first});
    EXPECT_EQ(wear->State, State::Active);

    // Through the shop itself: putting an item on tells the missions.
    items[1]->Set_State(Item::In_Use);
    // No event is sent by hand for this item, so the count can only have come from the shop's own
    // change of state.
    EXPECT_EQ(wear->Weared_Count, 2);
    EXPECT_EQ(wear->State, State::Completed);
    EXPECT_EQ(wear->Get_Progress_Text(), "2/2");
}

TEST_F(Daily_Mission_Test, An_Item_Reward_Is_Put_On_And_A_Missing_Item_Pays_Nothing_But_Still_Claims)
{
    // The prize must not be worn yet, or finding it in use after the claim would prove nothing.
    const auto items = Items_Not_Worn(1);
    ASSERT_EQ(items.size(), 1u);
    Shop_Item* prize = items[0];
    Daily_Mission* item = Make_Mission("Win_Item", Kind::Fail_X_Times);
    item->Reward_Type = Reward::Shop_Item;
    item->Give_Shop_Item = prize->Name();
    Daily_Mission* missing = Make_Mission("Win_Nothing", Kind::Fail_X_Times);
    missing->Reward_Type = Reward::Shop_Item;
    missing->Give_Shop_Item = "No_Such_Item";
    for (Daily_Mission* m : {item, missing})
        m->Init_Mission();
    // One failure completes both missions, so each of them can be claimed below.
    control->Failed();

    EXPECT_EQ(item->Get_Shop_Item_Image(), prize->Image);
    // An unknown item name gives an empty picture instead of an error.
    EXPECT_EQ(missing->Get_Shop_Item_Image(), "");
    const int coins = game->Coins;
    const int saves = Count("saved");
    item->Claim_Reward();
    // Nothing can be handed over, yet the claim runs to its end: the state changes, the game is
    // saved and the event is logged. The mission therefore cannot stay claimable forever.
    missing->Claim_Reward();
    EXPECT_EQ(prize->State, Shop_Item::e_Item_State::In_Use);
    // Neither the item nor the missing one is replaced by coins.
    EXPECT_EQ(game->Coins, coins);
    EXPECT_EQ(missing->State, State::Claimed);
    EXPECT_EQ(Count("saved") - saves, 2);
    EXPECT_EQ(Design_Events("Daily_Mission_Claimed:Win_Nothing"), 1);
}

TEST_F(Daily_Mission_Test, Only_A_Fever_That_Ran_Counts_When_The_Level_Ends)
{
    // play acts on the real player, so these cases cover the path from the end of a level to the
    // mission count. fevers is the count expected afterwards.
    struct Case
    {
        const char* what;
        std::function<void(Player_Control&)> play;
        int fevers;
    };
    const Case cases[] = {
        {"completed without a fever", [](Player_Control& p) { p.Level_Completed(); }, 0},
        {"failed without a fever", [](Player_Control& p) { p.Level_Failed(); }, 0},
        {"a fever's meter filling, then completed",
         [](Player_Control& p)
         {
             // Sets the stage in which the meter is only filling. Counting any stage other than
             // "off" as a fever would wrongly give 1 here.
             p.Fever_Mode = Player_Control::e_Fever_Mode::Progress_Active;
             p.Level_Completed();
         },
         0},
        {"completed during a fever",
         [](Player_Control& p)
         {
             p.Activate_Fever_Mode();
             p.Level_Completed();
         },
         1},
        {"failed during a fever",
         [](Player_Control& p)
         {
             // Ending by failure counts a running fever just as completing the level does.
             p.Activate_Fever_Mode();
             p.Level_Failed();
         },
         1},
    };
    // The cases need a player, so the level has to be ready before the first one starts.
    ASSERT_TRUE(Run_Until("level_ready"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The distance from the start of the array is the case number, 0 to 4, and keeps the names
        // apart. It works because c is a reference; a copy would not lie in the array.
        Daily_Mission* fever =
            Make_Mission(std::string("Fever_") + std::to_string(&c - cases), Kind::Fever_X_Times);
        // A target of 3 keeps the mission active after one fever, so a second count for the same
        // fever would show as 2.
        fever->Fever_Count = 3;
        fever->Init_Mission();
        // Asked for again in each case, so nothing relies on the player being the same object
        // after a level has ended.
        Player_Control* player = GDG::Player_Control.Get();
        ASSERT_NE(player, nullptr);
        c.play(*player);
        EXPECT_EQ(fever->Fevered_Count, c.fevers);
        // Takes the mission off the fever list, so it does not hear the events of the next case.
        fever->Reset_Mission();
    }
}
