/*
 * Turns game moments into analytics and attribution events. The Send methods build a text from the
 * current level or an item name and pass it to the analytics service. Update and the ad impression
 * listener add up play time and ad revenue, and a total that reaches a milestone goes to
 * Track_Attribution, which looks up the token for a role and sends it. Flags in the key-value
 * store keep most milestones to one report per installation, so their key names must stay stable.
 */
#include "services/Analytics_Control.h"

#include <algorithm>
#include <cstdio>

#include "core/GDG.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Control.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"

namespace
{
// Pads with zeros to at least three characters: 7 gives "007", 1234 stays "1234" and -1 gives
// "-01". The buffer has room for any 32-bit value with its sign.
std::string D3(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

// The roles of the play-time milestones, and the flags of those sent once per installation.
const char* const Played_Roles[4] = {"Played_8_Min", "Played_10_Min", "Played_15_Min", "Played_20_Min"};
// Runs parallel to Played_Roles, index by index. A null entry has no stored flag, so that
// milestone is reported again in each run that lasts long enough.
const char* const Played_Flags[4] = {"LastSessionLonger8min", "LastSessionLonger10min", nullptr, nullptr};
} // namespace

void Analytics_Control::Reflect(Reflector& r)
{
    r.Field("playedTime", &Analytics_Control::playedTime);
    r.Field("rvamount", &Analytics_Control::rvamount);
    r.Method("Send_Level_Start", &Analytics_Control::Send_Level_Start);
    r.Method("Send_Level_Complete", &Analytics_Control::Send_Level_Complete);
    r.Method("Send_Level_Fail", &Analytics_Control::Send_Level_Fail);
    r.Method("Send_Level_Section_Start", &Analytics_Control::Send_Level_Section_Start);
    r.Method("Send_Level_Section_Complete", &Analytics_Control::Send_Level_Section_Complete);
    r.Method("Send_Watch_Ad_Clicked_On_Unlock_Screen",
             &Analytics_Control::Send_Watch_Ad_Clicked_On_Unlock_Screen);
    r.Method("Send_Buy_Now_Clicked_On_Unlock_Screen",
             &Analytics_Control::Send_Buy_Now_Clicked_On_Unlock_Screen);
    r.Method("Send_Skip_Clicked_On_Unlock_Screen", &Analytics_Control::Send_Skip_Clicked_On_Unlock_Screen);
    r.Method("Send_Watch_Ad_Clicked_On_Shop", &Analytics_Control::Send_Watch_Ad_Clicked_On_Shop);
    r.Method("Send_Unlock_With_Coins_Clicked_On_Shop",
             &Analytics_Control::Send_Unlock_With_Coins_Clicked_On_Shop);
    r.Method("Send_Buy_Now_Clicked_On_Shop", &Analytics_Control::Send_Buy_Now_Clicked_On_Shop);
    r.Method("Send_Crush_Object_Event", &Analytics_Control::Send_Crush_Object_Event);
    r.Method("Send_Watch_Ad_Clicked_For_Bonus_Level",
             &Analytics_Control::Send_Watch_Ad_Clicked_For_Bonus_Level);
    r.Method("Send_Buy_Now_Clicked_For_Bonus_Level",
             &Analytics_Control::Send_Buy_Now_Clicked_For_Bonus_Level);
    r.Method("Send_Buy_Ticket_With_Coins", &Analytics_Control::Send_Buy_Ticket_With_Coins);
    r.Method("Send_Daily_Mission_Claimed", &Analytics_Control::Send_Daily_Mission_Claimed);
    r.Method("Send_Custom_Event", &Analytics_Control::Send_Custom_Event);
    r.Method("Remote_Config_Changed", &Analytics_Control::Remote_Config_Changed);
    r.Method("Ad_Revenue_Received", &Analytics_Control::Ad_Revenue_Received);
    // Queries and steps a script may call as well.
    r.Method("Level_Index_Str", &Analytics_Control::Level_Index_Str);
    r.Method("Level_Section", &Analytics_Control::Level_Section);
}
STOMP_REGISTER_COMPONENT(Analytics_Control);

void Analytics_Control::Awake()
{
    Ad_Service& ads = Services::Ads();
    // This listener hands the whole impression to analytics and uses nothing of this component;
    // the second one below only adds up the revenue. Each has its own handle, as both must be
    // removed separately.
    Analytics_Impression_Listener = ads.Add_Impression_Listener(
        [](const Ad_Impression& impression) { Services::Analytics().Add_Ad_Impression(impression); });
    Services::Analytics().Initialize();
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Add_Remote_Config_Listener(this,
                                                               &Analytics_Control::Remote_Config_Changed);
    // Every format reports through the one impression notification: interstitials, banners,
    // rewarded videos, cross-promotion and medium rectangles alike.
    Ref<Analytics_Control> self(this);
    Revenue_Listener = ads.Add_Impression_Listener(
        [self](const Ad_Impression& impression)
        {
            if (auto* control = self.Get())
                control->Ad_Revenue_Received(impression.Revenue);
        });
}

void Analytics_Control::On_Destroy()
{
    // The first listener does not check whether this component still exists, so if it stayed
    // registered it would go on forwarding impressions, and a newly created component would make
    // each one count twice.
    Services::Ads().Remove_Impression_Listener(Analytics_Impression_Listener);
    Services::Ads().Remove_Impression_Listener(Revenue_Listener);
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Remove_Remote_Config_Listener(this,
                                                                  &Analytics_Control::Remote_Config_Changed);
}

void Analytics_Control::Update()
{
    // Counts in seconds; the milestone check converts to minutes.
    playedTime += Time::Delta_Time();
    Check_Played_Time_Milestones();
}

//--- Level texts

std::string Analytics_Control::Level_Index_Str()
{
    const Game_Control* game = GDG::Game_Control.Get();
    if (!game)
        return "Level000";
    // Bonus levels are named by list and level, so list 2, level 5 gives "Bonus002_Level005",
    // while regular level 12 gives "Level012". The indices are used as stored, counting from 0.
    if (game->Is_Bonus_Level_Playing())
        return "Bonus" + D3(game->Current_Bonus_Level_List_Index) + "_Level" +
               D3(game->Current_Bonus_Level_Index);
    return "Level" + D3(game->Current_Level_Index);
}

std::string Analytics_Control::Level_Section()
{
    // Names the object the player crushed last. With no player, or nothing crushed yet, the
    // section is an empty text.
    const Player_Control* player = GDG::Player_Control.Get();
    const Crush_Object* crushed = player ? player->Last_Crush_Object.Get() : nullptr;
    std::string section = crushed ? crushed->Object().Name() : "";
    // Works on a copy of the name, so the scene object keeps its own: "Big Box" is reported as
    // "Big_Box".
    std::replace(section.begin(), section.end(), ' ', '_');
    return section;
}

std::string Analytics_Control::Level_List_Dimension(int value)
{
    // A value of 2 gives "t11_level_list_02". Anything outside 1 to 3, including the default 0,
    // falls into the "_00" group.
    const char* suffix = value == 1 ? "_01" : value == 2 ? "_02" : value == 3 ? "_03" : "_00";
    return Remote_Config_Control::level_list + suffix;
}

//--- Progression

void Analytics_Control::Send_Level_Start()
{
    // The level text is read from Game_Control at the moment of the call, so the level's indices
    // must already be set.
    Services::Analytics().Add_Progression_Event(Analytics_Service::e_Progression_Status::Start,
                                                Level_Index_Str(), "", -1);
    Log::Info("send level start done !!!");
}

void Analytics_Control::Send_Level_Complete()
{
    // Call this before the game moves on to the next level: both the event and the milestone check
    // below read the current index, and would otherwise name the wrong level.
    Services::Analytics().Add_Progression_Event(Analytics_Service::e_Progression_Status::Complete,
                                                Level_Index_Str(), "", -1);
    Check_Level_Milestone();
}

void Analytics_Control::Send_Level_Fail()
{
    // Only a failure carries a section, which shows how far the attempt got; start and complete
    // pass an empty one.
    Services::Analytics().Add_Progression_Event(Analytics_Service::e_Progression_Status::Fail,
                                                Level_Index_Str(), Level_Section(), -1);
}

//--- Design events

void Analytics_Control::Send_Design_Event(const std::string& event_text)
{
    // The events below put a fixed prefix and a colon before the item name, so an item "Hat"
    // skipped on the unlock screen arrives as "Skip_On_Unlock:Hat". The name is joined on
    // unchanged.
    Services::Analytics().Add_Design_Event(event_text);
}

void Analytics_Control::Send_Watch_Ad_Clicked_On_Unlock_Screen(const std::string& item_name)
{
    Send_Design_Event("Watch_Ads_On_Unlock:" + item_name);
}

void Analytics_Control::Send_Buy_Now_Clicked_On_Unlock_Screen(const std::string& item_name)
{
    Send_Design_Event("Buy_Now_On_Unlock:" + item_name);
}

void Analytics_Control::Send_Skip_Clicked_On_Unlock_Screen(const std::string& item_name)
{
    Send_Design_Event("Skip_On_Unlock:" + item_name);
}

void Analytics_Control::Send_Watch_Ad_Clicked_On_Shop(const std::string& item_name)
{
    Send_Design_Event("Watch_Ads_On_Shop:" + item_name);
}

void Analytics_Control::Send_Unlock_With_Coins_Clicked_On_Shop(const std::string& item_name)
{
    Send_Design_Event("Unlock_With_Coins_On_Shop:" + item_name);
}

void Analytics_Control::Send_Buy_Now_Clicked_On_Shop(const std::string& item_name)
{
    Send_Design_Event("Buy_Now_On_Shop:" + item_name);
    // The one design event here that is also reported for attribution. No stored flag guards it,
    // so each call reports again.
    Track_Attribution("Shop_Item_Bought");
}

void Analytics_Control::Send_Crush_Object_Event(const std::string& event_name)
{
    Send_Design_Event("Crush_Object:" + event_name);
}

void Analytics_Control::Send_Watch_Ad_Clicked_For_Bonus_Level(const std::string& item_name)
{
    Send_Design_Event("Watch_Ads_For_Bonus_Level:" + item_name);
}

void Analytics_Control::Send_Buy_Now_Clicked_For_Bonus_Level(const std::string& item_name)
{
    Send_Design_Event("Buy_Now_For_Bonus_Level:" + item_name);
}

void Analytics_Control::Send_Buy_Ticket_With_Coins()
{
    Send_Design_Event("Buy_Ticket_With_Coins");
}

void Analytics_Control::Send_Daily_Mission_Claimed(const std::string& mission_name)
{
    Send_Design_Event("Daily_Mission_Claimed:" + mission_name);
}

void Analytics_Control::Send_Custom_Event(const std::string& event_name)
{
    // Goes out without a prefix, so the caller chooses the whole event text.
    Send_Design_Event(event_name);
}

//--- Dimension, revenue and milestones

void Analytics_Control::Remote_Config_Changed()
{
    // Runs when the remote config tells its listeners. Without a config component the value is 0,
    // which selects the "_00" dimension.
    const int value = GDG::Remote_Config_Control
                          ? GDG::Remote_Config_Control->Get_Config_Value(Remote_Config_Control::level_list)
                          : 0;
    Services::Analytics().Set_Custom_Dimension_01(Level_List_Dimension(value));
}

void Analytics_Control::Ad_Revenue_Received(double revenue)
{
    rvamount += revenue;
    auto& store = Store();
    // The total stays above the threshold once it is reached, so the stored flag is what stops
    // every later impression from reporting again. The store is read only after the threshold is
    // met.
    if (rvamount >= Ad_Value_Milestone && store.Get_Int("ADLTv", 0) != 1)
    {
        Track_Attribution("Ad_Value_Reached");
        store.Set_Int("ADLTv", 1);
    }
}

void Analytics_Control::Check_Level_Milestone()
{
    // "This install reached level N": only a regular level reaches it (a bonus level leaves the
    // regular index where it was), and only once (the index starts again when the list wraps).
    const Game_Control* game = GDG::Game_Control.Get();
    if (!game || game->Is_Bonus_Level_Playing())
        return;
    const int index = game->Current_Level_Index;
    // The match is exact, so index 21 has no role and reports nothing. The role is also the key of
    // the stored flag; renaming one would let installations that have already reported it do so
    // again.
    const char* role = index == 50   ? "Level_50_Reached"
                       : index == 20 ? "Level_20_Reached"
                       : index == 10 ? "Level_10_Reached"
                                     : nullptr;
    auto& store = Store();
    if (!role || store.Get_Int(role, 0) == 1)
        return;
    Track_Attribution(role);
    store.Set_Int(role, 1);
}

void Analytics_Control::Check_Played_Time_Milestones()
{
    // For example, 600 seconds of play give 10.0 minutes.
    const float minutes = playedTime / 60.0f;
    for (int i = 0; i < 4; ++i)
    {
        // Runs in every frame, so the cheap tests come first. Marking the milestone before looking
        // at the store means the store is read for it at most once a run, even when an earlier run
        // has already reported it.
        if (Played_Milestone_Sent[i] || minutes < float(Played_Minutes_Milestones[i]))
            continue;
        // Each milestone once a run; the first two once an installation.
        Played_Milestone_Sent[i] = true;
        auto& store = Store();
        if (Played_Flags[i] && store.Get_Int(Played_Flags[i], 0) == 1)
            continue;
        // Reached by a milestone with no flag, or by one whose flag is not yet stored; only the
        // latter is then written down for later runs.
        Track_Attribution(Played_Roles[i]);
        if (Played_Flags[i])
            store.Set_Int(Played_Flags[i], 1);
    }
}

void Analytics_Control::Track_Attribution(const std::string& role)
{
    // Callers name a role and the content settings map it to the token that the attribution
    // service takes, so tokens can change without touching this code.
    const std::string& token = Content_Settings::Current().Attribution_Token(role);
    if (token.empty())
    {
        // Remembers the roles already warned about, so a role that comes up repeatedly, such as a
        // shop purchase, logs its missing token once and not at each call.
        if (std::find(Roles_Without_Token.begin(), Roles_Without_Token.end(), role) ==
            Roles_Without_Token.end())
        {
            Roles_Without_Token.push_back(role);
            Log::Warning("Analytics: settings.json has no attribution token for " + role +
                         "; the event is not sent");
        }
        return;
    }
    Services::Attribution().Track_Event(token);
}
