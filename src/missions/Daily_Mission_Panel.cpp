/*
 * Fills one panel from a mission and passes a click on its claim button back to that mission.
 * Init_Panel copies the texts, reward and progress once, so later changes to the mission show
 * after another call; Update_Claim_Button alone can be repeated to follow the mission's state.
 * Both it and Claim_Clicked rely on the Mission reference that Init_Panel stores.
 */
#include "missions/Daily_Mission_Panel.h"

#include <string>

#include "core/GDG_Utils.h"
#include "missions/Daily_Mission.h"
#include "missions/Daily_Mission_Claim_Button.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Daily_Mission_Panel::Reflect(Reflector& r)
{
    r.Field("Mission", &Daily_Mission_Panel::Mission);
    r.Field("Action_Text", &Daily_Mission_Panel::Action_Text);
    r.Field("Target_Text", &Daily_Mission_Panel::Target_Text);
    r.Field("Coins_Group", &Daily_Mission_Panel::Coins_Group);
    r.Field("Coin_Text", &Daily_Mission_Panel::Coin_Text);
    r.Field("Shop_Item_Group", &Daily_Mission_Panel::Shop_Item_Group);
    r.Field("Shop_Item_Image", &Daily_Mission_Panel::Shop_Item_Image);
    r.Field("Tickets_Group", &Daily_Mission_Panel::Tickets_Group);
    r.Field("Ticket_Text", &Daily_Mission_Panel::Ticket_Text);
    r.Field("Progress_Fill", &Daily_Mission_Panel::Progress_Fill);
    r.Field("Progress_Text", &Daily_Mission_Panel::Progress_Text);
    r.Field("Claim_Button", &Daily_Mission_Panel::Claim_Button);
    r.Method("Init_Panel", &Daily_Mission_Panel::Init_Panel_Object);
    r.Method("Claim_Clicked", &Daily_Mission_Panel::Claim_Clicked);
    r.Method("Update_Claim_Button", &Daily_Mission_Panel::Update_Claim_Button);
}
STOMP_REGISTER_COMPONENT(Daily_Mission_Panel);

namespace
{
// Lets a panel layout leave out a label: an unassigned reference is skipped.
void Set_Text(const Ref<Text>& text, std::string value)
{
    if (text)
        text->Set_Text(std::move(value));
}
} // namespace

void Daily_Mission_Panel::Init_Panel(Daily_Mission* mission)
{
    // Stored even when null, which turns later clicks and button updates into no-ops; the widgets
    // keep what they showed.
    Mission = mission;
    if (!mission)
        return;
    Set_Text(Action_Text, mission->Get_Action_Text());
    Set_Text(Target_Text, mission->Get_Target_Text());

    using R = Daily_Mission::e_Reward_Type;
    // The three tests exclude each other, so at most one reward group is visible, and groups left
    // on in the prefab are switched off.
    GDG_Utils::Set_Active(Coins_Group, mission->Reward_Type == R::Coins);
    GDG_Utils::Set_Active(Shop_Item_Group, mission->Reward_Type == R::Shop_Item);
    GDG_Utils::Set_Active(Tickets_Group, mission->Reward_Type == R::Ticket);
    if (mission->Reward_Type == R::Coins)
        Set_Text(Coin_Text, std::to_string(mission->Give_Coins));
    else if (mission->Reward_Type == R::Ticket)
        Set_Text(Ticket_Text, std::to_string(mission->Give_Tickets));
    else if (Shop_Item_Image)
        Shop_Item_Image->Set_Sprite(mission->Get_Shop_Item_Image());

    if (Progress_Fill)
        Progress_Fill->Set_Fill_Amount(mission->Get_Progress_Amount());
    Set_Text(Progress_Text, mission->Get_Progress_Text());
    Update_Claim_Button();
}

void Daily_Mission_Panel::Update_Claim_Button()
{
    Daily_Mission_Claim_Button* button = Claim_Button.Get();
    const Daily_Mission* mission = Mission.Get();
    if (!button || !mission)
        return;
    using S = Daily_Mission::e_Mission_State;
    // The order decides the look. A completed mission with RV_Claim set gets the normal claim
    // button, because the video offer is for missions not yet completed.
    if (mission->State == S::Claimed)
        button->Set_Button_Claimed();
    else if (mission->State == S::Completed)
        button->Set_Button_Active();
    else if (mission->RV_Claim)
        button->Set_Button_RV_Claim();
    else
        button->Set_Button_Inactive();
}

void Daily_Mission_Panel::Claim_Clicked()
{
    if (Daily_Mission* mission = Mission.Get())
        mission->Claim_Button_Clicked();
    // The click may have changed the mission's state, for example to Claimed, so the button is
    // chosen again.
    Update_Claim_Button();
}

void Daily_Mission_Panel::Init_Panel_Object(Game_Object* mission_object)
{
    Init_Panel(mission_object ? mission_object->Get_Component<Daily_Mission>() : nullptr);
}
