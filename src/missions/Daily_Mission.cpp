/*
 * Follows one objective from activation to paid reward. Init_Mission subscribes the handler that
 * fits Objective_Type to the daily mission control, and the events it hears raise a counter or,
 * for Travel, match a level name. State is the gate throughout: handlers act only while Active,
 * and Claim_Reward pays only when Completed and leaves the mission Claimed. A rewarded video can
 * replace the missing progress by filling the counters and claiming at once. The panel getters
 * derive their texts and amounts from the same fields without changing them.
 */
#include "missions/Daily_Mission.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GDG.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Text_Case.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"
#include "shop/Shop_Control.h"

void Daily_Mission::Reflect(Reflector& r)
{
    r.Field("Objective_Type", &Daily_Mission::Objective_Type);
    r.Field("Walk_Meters", &Daily_Mission::Walk_Meters);
    r.Field("Walked_Meters", &Daily_Mission::Walked_Meters);
    r.Field("Crush_Obj_Name", &Daily_Mission::Crush_Obj_Name);
    r.Field("Crush_Count", &Daily_Mission::Crush_Count);
    r.Field("Crushed_Count", &Daily_Mission::Crushed_Count);
    r.Field("Level_Name", &Daily_Mission::Level_Name);
    r.Field("Fever_Count", &Daily_Mission::Fever_Count);
    r.Field("Fevered_Count", &Daily_Mission::Fevered_Count);
    r.Field("Travel_Count", &Daily_Mission::Travel_Count);
    r.Field("Traveled_Count", &Daily_Mission::Traveled_Count);
    r.Field("Visited_Cities", &Daily_Mission::Visited_Cities);
    r.Field("Fail_Count", &Daily_Mission::Fail_Count);
    r.Field("Failed_Count", &Daily_Mission::Failed_Count);
    r.Field("Gold_Collect_Count", &Daily_Mission::Gold_Collect_Count);
    r.Field("Gold_Collected_Count", &Daily_Mission::Gold_Collected_Count);
    r.Field("Mission_Complete_Count", &Daily_Mission::Mission_Complete_Count);
    r.Field("Mission_Completed_Count", &Daily_Mission::Mission_Completed_Count);
    r.Field("Wear_Item_Text", &Daily_Mission::Wear_Item_Text);
    r.Field("Wear_Count", &Daily_Mission::Wear_Count);
    r.Field("Weared_Count", &Daily_Mission::Weared_Count);
    r.Field("Shop_Item_Names", &Daily_Mission::Shop_Item_Names);
    r.Field("Weared_Items", &Daily_Mission::Weared_Items);
    r.Field("Reward_Type", &Daily_Mission::Reward_Type);
    r.Field("Give_Coins", &Daily_Mission::Give_Coins);
    r.Field("Give_Shop_Item", &Daily_Mission::Give_Shop_Item);
    r.Field("Give_Tickets", &Daily_Mission::Give_Tickets);
    r.Field("State", &Daily_Mission::State);
    r.Field("RV_Claim", &Daily_Mission::RV_Claim);
    r.Method("Init_Mission", &Daily_Mission::Init_Mission);
    r.Method("Reset_Mission", &Daily_Mission::Reset_Mission);
    r.Method("Claim_Button_Clicked", &Daily_Mission::Claim_Button_Clicked);
    r.Method("Claim_Reward", &Daily_Mission::Claim_Reward);
    r.Method("RV_Claim_Watched", &Daily_Mission::RV_Claim_Watched);
    r.Method("Set_All_Values_Complete", &Daily_Mission::Set_All_Values_Complete);
    r.Method("Walked", &Daily_Mission::Walked);
    r.Method("Crushed", &Daily_Mission::Crushed);
    r.Method("Travelled", &Daily_Mission::Travelled);
    r.Method("Fevered", &Daily_Mission::Fevered);
    r.Method("Travelled_X_City", &Daily_Mission::Travelled_X_City);
    r.Method("Failed", &Daily_Mission::Failed);
    r.Method("Gold_Collected", &Daily_Mission::Gold_Collected);
    r.Method("Daily_Mission_Completed", &Daily_Mission::Daily_Mission_Completed);
    r.Method("Shop_Item_Changed", &Daily_Mission::Shop_Item_Changed);
    // Queries and steps a script may call as well.
    r.Method("Is_Shop_Item_Match", &Daily_Mission::Is_Shop_Item_Match);
    r.Method("Get_Action_Text", &Daily_Mission::Get_Action_Text);
    r.Method("Get_Target_Text", &Daily_Mission::Get_Target_Text);
    r.Method("Get_Progress_Amount", &Daily_Mission::Get_Progress_Amount);
    r.Method("Get_Progress_Text", &Daily_Mission::Get_Progress_Text);
    r.Method("Get_Shop_Item_Image", &Daily_Mission::Get_Shop_Item_Image);
    r.Method("Give_Reward", &Daily_Mission::Give_Reward);
    r.Method("Mission_Completed", &Daily_Mission::Mission_Completed);
}
STOMP_REGISTER_COMPONENT(Daily_Mission);

//-----------------------------------------------------------------------------
// Life of a mission
//-----------------------------------------------------------------------------

void Daily_Mission::Register_Handler(bool add)
{
    // Adding and removing share one switch, so both name the same list and the same handler.
    // Objective_Type must therefore not change between the two calls, or the removal would go to a
    // different list. Without a control nothing is subscribed and the mission hears no events.
    Daily_Mission_Control* control = GDG::Daily_Mission_Control.Get();
    if (!control)
        return;
    using T = e_Objective_Type;
    using D = Daily_Mission;
    switch (Objective_Type)
    {
    case T::Walk:
        add ? control->Add_Walk_Listener(this, &D::Walked) : control->Remove_Walk_Listener(this, &D::Walked);
        break;
    case T::Crush:
        add ? control->Add_Crush_Listener(this, &D::Crushed)
            : control->Remove_Crush_Listener(this, &D::Crushed);
        break;
    case T::Travel:
        add ? control->Add_Travel_Listener(this, &D::Travelled)
            : control->Remove_Travel_Listener(this, &D::Travelled);
        break;
    case T::Fever_X_Times:
        add ? control->Add_Fever_Listener(this, &D::Fevered)
            : control->Remove_Fever_Listener(this, &D::Fevered);
        break;
    // Shares the travel list with Travel and differs only in the handler: that one waits for a
    // single named level, this one counts different levels.
    case T::Visit_X_Cities:
        add ? control->Add_Travel_Listener(this, &D::Travelled_X_City)
            : control->Remove_Travel_Listener(this, &D::Travelled_X_City);
        break;
    case T::Fail_X_Times:
        add ? control->Add_Fail_Listener(this, &D::Failed) : control->Remove_Fail_Listener(this, &D::Failed);
        break;
    case T::Collect_X_Gold:
        add ? control->Add_Collect_Gold_Listener(this, &D::Gold_Collected)
            : control->Remove_Collect_Gold_Listener(this, &D::Gold_Collected);
        break;
    case T::Complete_X_Daily_Missions:
        add ? control->Add_Complete_Daily_Mission_Listener(this, &D::Daily_Mission_Completed)
            : control->Remove_Complete_Daily_Mission_Listener(this, &D::Daily_Mission_Completed);
        break;
    case T::Wear:
        add ? control->Add_Wear_Shop_Item_Listener(this, &D::Shop_Item_Changed)
            : control->Remove_Wear_Shop_Item_Listener(this, &D::Shop_Item_Changed);
        break;
    }
}

// Subscribes whatever the state, but only a Waiting mission becomes Active. One restored as
// Completed or Claimed keeps its state, and its handler ignores the events it receives.
void Daily_Mission::Init_Mission()
{
    Register_Handler(true);
    if (State == e_Mission_State::Waiting)
        State = e_Mission_State::Active;
}

void Daily_Mission::Reset_Mission()
{
    // Undoes the subscription made by Init_Mission; the mission then goes back to Waiting, the one
    // state from which Init_Mission activates it.
    Register_Handler(false);
    Walked_Meters = 0.0f;
    Crushed_Count = 0;
    State = e_Mission_State::Waiting;
}

void Daily_Mission::Mission_Completed()
{
    // State leaves Active before the control is told, so an event that reaches this mission during
    // that call is ignored and cannot complete it twice.
    State = e_Mission_State::Completed;
    if (auto* control = GDG::Daily_Mission_Control.Get())
        control->Mission_Completed(this, true);
}

//-----------------------------------------------------------------------------
// Handlers
//-----------------------------------------------------------------------------

void Daily_Mission::Walked(float distance)
{
    if (State != e_Mission_State::Active)
        return;
    // The sum is kept unrounded and may pass the target: with Walk_Meters 500, walking 0.7 after
    // 499.5 gives 500.2 and completes the mission.
    Walked_Meters += distance;
    if (Walked_Meters >= Walk_Meters)
        Mission_Completed();
}

void Daily_Mission::Crushed(const std::string& obj_name)
{
    // The target is only a part of the object's name, and case does not matter: "car" accepts
    // "Police_Car_02".
    if (State != e_Mission_State::Active || !Text_Case::Contains_Ignoring_Case(obj_name, Crush_Obj_Name))
        return;
    ++Crushed_Count;
    if (Crushed_Count >= Crush_Count)
        Mission_Completed();
}

void Daily_Mission::Travelled(const std::string& level_name)
{
    // Needs the exact level name, unlike the partial match in Crushed. One arrival is enough, so
    // there is no counter to raise.
    if (State == e_Mission_State::Active && level_name == Level_Name)
        Mission_Completed();
}

void Daily_Mission::Fevered()
{
    if (State != e_Mission_State::Active)
        return;
    // Raised first and compared after: with Fever_Count 3 the third fever completes the mission.
    if (++Fevered_Count >= Fever_Count)
        Mission_Completed();
}

void Daily_Mission::Travelled_X_City(const std::string& level_name)
{
    if (State != e_Mission_State::Active)
        return;
    // A level already in the list adds nothing. With Travel_Count 3, visiting A, B, A, C counts 1,
    // 2, 2, 3 and completes at C.
    if (std::find(Visited_Cities.begin(), Visited_Cities.end(), level_name) != Visited_Cities.end())
        return;
    Visited_Cities.push_back(level_name);
    if (++Traveled_Count >= Travel_Count)
        Mission_Completed();
}

void Daily_Mission::Failed()
{
    if (State != e_Mission_State::Active)
        return;
    if (++Failed_Count >= Fail_Count)
        Mission_Completed();
}

void Daily_Mission::Gold_Collected(int amount)
{
    if (State != e_Mission_State::Active)
        return;
    // An amount can carry the count past the target, for example from 95 by 10 to 105 of 100, so
    // the test below must not ask for equality.
    Gold_Collected_Count += amount;
    if (Gold_Collected_Count >= Gold_Collect_Count)
        Mission_Completed();
}

void Daily_Mission::Daily_Mission_Completed()
{
    if (State != e_Mission_State::Active)
        return;
    // If the control reports this very completion back to the same list, State is already
    // Completed and the mission does not count itself.
    if (++Mission_Completed_Count >= Mission_Complete_Count)
        Mission_Completed();
}

void Daily_Mission::Shop_Item_Changed(const std::string& shop_item_name, Shop_Item::e_Item_State item_state)
{
    // Only a change to In_Use counts; taking an item off neither adds to the count nor lowers it.
    if (State != e_Mission_State::Active || item_state != Shop_Item::e_Item_State::In_Use)
        return;
    // Wearing an item, taking it off and wearing it again counts once. Only matching items are
    // remembered, so others are simply tested again next time.
    if (std::find(Weared_Items.begin(), Weared_Items.end(), shop_item_name) != Weared_Items.end())
        return;
    if (Is_Shop_Item_Match(shop_item_name))
    {
        Weared_Items.push_back(shop_item_name);
        ++Weared_Count;
    }
    if (Weared_Count >= Wear_Count)
        Mission_Completed();
}

bool Daily_Mission::Is_Shop_Item_Match(const std::string& shop_item) const
{
    // The names are alternatives: one matching part is enough, and an empty list matches nothing.
    for (const std::string& part : Shop_Item_Names)
        if (Text_Case::Contains_Ignoring_Case(shop_item, part))
            return true;
    return false;
}

//-----------------------------------------------------------------------------
// Claims
//-----------------------------------------------------------------------------

void Daily_Mission::Claim_Button_Clicked()
{
    // An unfinished mission with RV_Claim offers a video in place of the missing progress. Every
    // other click goes on to Claim_Reward, which does nothing unless the mission is Completed.
    if (State == e_Mission_State::Active && RV_Claim)
    {
        if (auto* ads = GDG::Monetization_Control.Get())
            ads->Show_Rewarded_Video(this, &Daily_Mission::RV_Claim_Watched, Object().Name());
        // Nothing is paid yet; the reward comes through RV_Claim_Watched, passed above as the
        // callback.
        return;
    }
    Claim_Reward();
}

void Daily_Mission::Claim_Reward()
{
    if (State != e_Mission_State::Completed)
        return;
    // Set before the reward for two reasons: a repeated call stops at the check above, and
    // Give_Reward saves the game, so that save already finds the mission Claimed.
    State = e_Mission_State::Claimed;
    Give_Reward();
    // Comes after payment and saving. The claim may make a mission track reset its missions, this
    // one included, so State should not be relied on after this call.
    if (auto* control = GDG::Daily_Mission_Control.Get())
        control->Reward_Claimed(this);
    if (auto* analytics = GDG::Analytics_Control.Get())
        analytics->Send_Daily_Mission_Claimed(Object().Name());
}

void Daily_Mission::Give_Reward()
{
    // Pays without looking at State; paying only once is up to the caller, as Claim_Reward
    // ensures.
    Game_Control* game = GDG::Game_Control.Get();
    switch (Reward_Type)
    {
    case e_Reward_Type::Ticket:
        if (game)
            game->Earn_Tickets(Give_Tickets, false);
        break;
    case e_Reward_Type::Shop_Item:
        // If no item has this name nothing is unlocked, but the sound and the save below still
        // run.
        if (GDG::Shop_Control)
            if (Shop_Item* item = GDG::Shop_Control->Get_Shop_Item_With_Name(Give_Shop_Item))
                item->Unlock_Item_For_Daily_Mission();
        break;
    case e_Reward_Type::Coins:
        if (game)
            game->Earn_Coins(Give_Coins, false);
        break;
    }
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play_Coin_Collect();
    // Saved last, so the stored data includes what was just given.
    if (game)
        game->Save_Game_Data();
}

void Daily_Mission::Set_All_Values_Complete()
{
    // Every counter is filled whatever the objective, so no switch is needed and the panel reads
    // full, such as 10/10. Travel has no counter and relies on State alone. Visited_Cities and
    // Weared_Items are left as they are.
    Walked_Meters = Walk_Meters;
    Crushed_Count = Crush_Count;
    Fevered_Count = Fever_Count;
    Traveled_Count = Travel_Count;
    Failed_Count = Fail_Count;
    Gold_Collected_Count = Gold_Collect_Count;
    Mission_Completed_Count = Mission_Complete_Count;
    Weared_Count = Wear_Count;
}

void Daily_Mission::RV_Claim_Watched()
{
    // The video may end after the mission was finished another way meanwhile: a claimed one
    // must not pay again, a completed one pays but its completion was counted already.
    if (State == e_Mission_State::Claimed)
        return;
    // Kept before State is overwritten, because after the claim State no longer tells whether
    // Mission_Completed had reported this mission.
    const bool counted = State == e_Mission_State::Completed;
    Set_All_Values_Complete();
    // Claim_Reward accepts only Completed. State is set directly rather than through
    // Mission_Completed, so the control hears of the completion after the claim, and with false
    // instead of true.
    State = e_Mission_State::Completed;
    Claim_Reward();
    if (auto* control = GDG::Daily_Mission_Control.Get(); control && !counted)
        control->Mission_Completed(this, false);
}

//-----------------------------------------------------------------------------
// Panel texts
//-----------------------------------------------------------------------------

namespace
{
// A float as the platform prints it in general form: 500, 37.5, 0.1.
std::string General_Number(float value)
{
    char text[32];
    // Seven significant digits hide float rounding: 0.1f widened to double is slightly above 0.1
    // but still prints as 0.1. Trailing zeros are dropped, and from ten million on the text turns
    // to exponent form, 12345678 giving 1.234568e+07. The buffer has room for the longest result.
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

std::string Ratio_Text(int progress, int target)
{
    return std::to_string(progress) + "/" + std::to_string(target);
}

// A target below 1 is an authoring slip (warned about when the list is read); the bar then
// shows done or not rather than a division by zero.
float Ratio(float progress, float target)
{
    // With a target of 0, a progress of 0 already gives 1.
    if (target <= 0.0f)
        return progress >= target ? 1.0f : 0.0f;
    // Not capped at 1: 105 of 100 gold gives 1.05.
    return progress / target;
}
} // namespace

std::string Daily_Mission::Get_Action_Text() const
{
    // The word is meant to stand before Get_Target_Text, as in SMASH and 10 CARS, so a change to
    // one switch usually needs a look at the other.
    switch (Objective_Type)
    {
    case e_Objective_Type::Walk:
        return "WALK";
    case e_Objective_Type::Crush:
        return "SMASH";
    case e_Objective_Type::Travel:
    case e_Objective_Type::Visit_X_Cities:
        return "VISIT";
    case e_Objective_Type::Fever_X_Times:
        return "FEVER";
    case e_Objective_Type::Fail_X_Times:
        return "FAIL";
    case e_Objective_Type::Collect_X_Gold:
        return "COLLECT";
    case e_Objective_Type::Complete_X_Daily_Missions:
        return "COMPLETE";
    case e_Objective_Type::Wear:
        return "WEAR";
    }
    return "";
}

std::string Daily_Mission::Get_Target_Text() const
{
    switch (Objective_Type)
    {
    case e_Objective_Type::Walk:
        return General_Number(Walk_Meters) + " METERS";
    case e_Objective_Type::Crush:
        // The plural is a plain S after the upper-cased name: a count of 10 and "car" give "10
        // CARS".
        return std::to_string(Crush_Count) + " " + Text_Case::To_Upper(Crush_Obj_Name) + "S";
    case e_Objective_Type::Travel:
    {
        std::string text = Text_Case::To_Upper(Level_Name);
        // "Old_Town" is shown as "OLD TOWN". Only this copy changes; Level_Name has to keep its
        // spelling for the comparison in Travelled.
        std::replace(text.begin(), text.end(), '_', ' ');
        return text;
    }
    case e_Objective_Type::Fever_X_Times:
        return std::to_string(Fever_Count) + " TIMES";
    case e_Objective_Type::Visit_X_Cities:
        return std::to_string(Travel_Count) + " CITIES";
    case e_Objective_Type::Fail_X_Times:
        return std::to_string(Fail_Count) + " TIMES";
    case e_Objective_Type::Collect_X_Gold:
        return std::to_string(Gold_Collect_Count) + " GOLDS";
    case e_Objective_Type::Complete_X_Daily_Missions:
        return std::to_string(Mission_Complete_Count) + " MISSIONS";
    case e_Objective_Type::Wear:
        // The authored wording stands alone here; Wear_Count appears only in the progress text.
        return Text_Case::To_Upper(Wear_Item_Text);
    }
    return "";
}

float Daily_Mission::Get_Progress_Amount() const
{
    switch (Objective_Type)
    {
    case e_Objective_Type::Walk:
        return Ratio(Walked_Meters, Walk_Meters);
    case e_Objective_Type::Crush:
        return Ratio(float(Crushed_Count), float(Crush_Count));
    case e_Objective_Type::Travel:
        // There is no partial progress towards a single visit, so the bar is either empty or full.
        return Is_Finished() ? 1.0f : 0.0f;
    case e_Objective_Type::Fever_X_Times:
        return Ratio(float(Fevered_Count), float(Fever_Count));
    case e_Objective_Type::Visit_X_Cities:
        return Ratio(float(Traveled_Count), float(Travel_Count));
    case e_Objective_Type::Fail_X_Times:
        return Ratio(float(Failed_Count), float(Fail_Count));
    case e_Objective_Type::Collect_X_Gold:
        return Ratio(float(Gold_Collected_Count), float(Gold_Collect_Count));
    case e_Objective_Type::Complete_X_Daily_Missions:
        return Ratio(float(Mission_Completed_Count), float(Mission_Complete_Count));
    case e_Objective_Type::Wear:
        return Ratio(float(Weared_Count), float(Wear_Count));
    }
    return 0.0f;
}

std::string Daily_Mission::Get_Progress_Text() const
{
    switch (Objective_Type)
    {
    case e_Objective_Type::Walk:
        // Rounded down, so the label does not reach the target early: 499.9 of 500 shows 499/500.
        // The target keeps its fraction, as in 12/37.5.
        return std::to_string(static_cast<long long>(std::floor(Walked_Meters))) + "/" +
               General_Number(Walk_Meters);
    case e_Objective_Type::Crush:
        return Ratio_Text(Crushed_Count, Crush_Count);
    case e_Objective_Type::Travel:
        return Is_Finished() ? "1/1" : "0/1";
    case e_Objective_Type::Fever_X_Times:
        return Ratio_Text(Fevered_Count, Fever_Count);
    case e_Objective_Type::Visit_X_Cities:
        return Ratio_Text(Traveled_Count, Travel_Count);
    case e_Objective_Type::Fail_X_Times:
        return Ratio_Text(Failed_Count, Fail_Count);
    case e_Objective_Type::Collect_X_Gold:
        return Ratio_Text(Gold_Collected_Count, Gold_Collect_Count);
    case e_Objective_Type::Complete_X_Daily_Missions:
        return Ratio_Text(Mission_Completed_Count, Mission_Complete_Count);
    case e_Objective_Type::Wear:
        return Ratio_Text(Weared_Count, Wear_Count);
    }
    // A type without a case above reads as not started, in line with the 0 from
    // Get_Progress_Amount.
    return "0/1";
}

std::string Daily_Mission::Get_Shop_Item_Image() const
{
    if (!GDG::Shop_Control)
        return "";
    // Looks up Give_Shop_Item whatever the Reward_Type is. An unknown name gives an empty string,
    // the same answer as having no shop, so callers must expect one.
    const Shop_Item* item = GDG::Shop_Control->Get_Shop_Item_With_Name(Give_Shop_Item);
    return item ? item->Image : "";
}
