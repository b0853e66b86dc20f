/*
 * Holds the scene's screens and popups in one place and carries the actions that involve several
 * of them: choosing the daily mission popup, opening the shop, clearing hints at the end of a
 * level, and the two tutorials. Any reference may be unset, so each action tests what it needs and
 * otherwise does nothing with it. Both tutorials share one panel and follow the same path:
 * Begin_Tutorial checks the stored key and empties the panel, the caller adds its buttons and
 * places the hand, then writes the key.
 */
#include "core/UI_Control.h"

#include "core/GDG.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Screen_Touch.h"
#include "gameplay/SlotMachineUI.h"
#include "missions/Daily_Mission_Control.h"
#include "missions/Daily_Mission_Popup.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Button.h"
#include "platform/util/Log.h"
#include "progression/Home_Screen.h"
#include "progression/Loading_Screen.h"
#include "progression/Remote_Config_Control.h"
#include "services/Flying_Banner_Control.h"
#include "services/Level_Completed_Screen.h"
#include "services/Level_Failed_Screen.h"
#include "services/Message_Popup.h"
#include "services/Rate_Review_Popup.h"
#include "services/Settings_Popup.h"
#include "shop/Achievement_Show_Screen.h"
#include "shop/Bonus_Level_Screen.h"
#include "shop/Not_Enough_Coins_Popup.h"
#include "shop/Not_Enough_Tickets_Popup.h"
#include "shop/Shop_Screen_v01.h"
#include "shop/Shop_Screen_v02.h"
#include "shop/Spooky_Popup.h"
#include "shop/Stomp_Shop_Screen.h"
#include "shop/Tier_Buttons_v02.h"
#include "shop/TutorialPanelUI.h"
#include "shop/Tutorial_Elements.h"

void UI_Control::Reflect(Reflector& r)
{
    // These names tie the scene's data to the fields, so renaming one here also means changing the
    // scenes that set it.
    r.Field("Screen_Touch", &UI_Control::Screen_Touch);
    r.Field("Loading_Screen", &UI_Control::Loading_Screen);
    r.Field("Home_Screen", &UI_Control::Home_Screen);
    r.Field("Game_Screen", &UI_Control::Game_Screen);
    r.Field("Shop_Screen_v01", &UI_Control::Shop_Screen_v01);
    r.Field("Shop_Screen_v02", &UI_Control::Shop_Screen_v02);
    r.Field("Stomp_Shop_Screen", &UI_Control::Stomp_Shop_Screen);
    r.Field("Bonus_Level_Screen", &UI_Control::Bonus_Level_Screen);
    r.Field("Level_Completed_Screen", &UI_Control::Level_Completed_Screen);
    r.Field("Level_Failed_Screen", &UI_Control::Level_Failed_Screen);
    r.Field("Achievement_Show_Screen", &UI_Control::Achievement_Show_Screen);
    r.Field("Tutorial_Elements", &UI_Control::Tutorial_Elements);
    r.Field("Message_Popup_Control", &UI_Control::Message_Popup_Control);
    r.Field("Not_Enough_Coins_Popup", &UI_Control::Not_Enough_Coins_Popup);
    r.Field("Not_Enough_Tickets_Popup", &UI_Control::Not_Enough_Tickets_Popup);
    r.Field("Rate_Review_Popup", &UI_Control::Rate_Review_Popup);
    r.Field("Settings_Popup", &UI_Control::Settings_Popup);
    r.Field("Flying_Banner_Control", &UI_Control::Flying_Banner_Control);
    r.Field("Spooky_Popup", &UI_Control::Spooky_Popup);
    r.Field("Daily_Mission_Popup", &UI_Control::Daily_Mission_Popup);
    r.Field("Old_Daily_Mission_Popup", &UI_Control::Old_Daily_Mission_Popup);
    r.Field("Common_UI", &UI_Control::Common_UI);
    r.Field("Tutorial_Panel_UI", &UI_Control::Tutorial_Panel_UI);
    r.Field("Slot_Machine_UI", &UI_Control::Slot_Machine_UI);
    r.Field("Selected_Shop_Index", &UI_Control::Selected_Shop_Index);
    r.Method("ShowDailymissionPopup", &UI_Control::ShowDailymissionPopup);
    r.Method("Update_All", &UI_Control::Update_All);
    r.Method("Show_Shop_Screen", &UI_Control::Show_Shop_Screen);
    r.Method("ShowShopTutorial", &UI_Control::ShowShopTutorial);
    r.Method("ShowDailyMissionTutorial", &UI_Control::ShowDailyMissionTutorial);
    r.Method("DeleteTutorialShopSave", &UI_Control::DeleteTutorialShopSave);
    r.Method("Play_Confetti_Level_Part", &UI_Control::Play_Confetti_Level_Part);
    // Queries and steps a script may call as well.
    r.Method("GetDailyMissionPopup", &UI_Control::GetDailyMissionPopup);
}
STOMP_REGISTER_COMPONENT(UI_Control);

// Both overlays start hidden whatever state the scene gives them; Begin_Tutorial turns the
// tutorial panel on again when it is needed.
void UI_Control::Start()
{
    if (auto* panel = Tutorial_Panel_UI.Get())
        panel->Object().Set_Active(false);
    if (auto* slot_ui = Slot_Machine_UI.Get())
        slot_ui->Object().Set_Active(false);
}

::Daily_Mission_Popup* UI_Control::GetDailyMissionPopup() const
{
    // The new popup needs a config value of exactly 1. With no remote config control, or with any
    // other value such as 0 or 2, the old popup is chosen.
    const bool use_new =
        GDG::Remote_Config_Control &&
        GDG::Remote_Config_Control->Get_Config_Value(Remote_Config_Control::new_daily_mission_popup) == 1;
    // The result is null when the chosen popup is not set in the scene; there is no fallback to
    // the other one, so callers must test it.
    return use_new ? Daily_Mission_Popup.Get() : Old_Daily_Mission_Popup.Get();
}

void UI_Control::ShowDailymissionPopup()
{
    if (auto* popup = GetDailyMissionPopup())
        popup->Show(true);
}

void UI_Control::Hide_Play_Hints()
{
    // Goes through the registry instead of this object's own fields, so it does nothing when no UI
    // control is registered or its hints are unset.
    if (UI_Control* ui = GDG::UI_Control.Get())
        if (::Tutorial_Elements* hints = ui->Tutorial_Elements.Get())
            hints->Hide_Tuto_Button();
}

void UI_Control::Level_End_Screen_Shown()
{
    // The hints go first, so they are already hidden when a waiting mission popup is asked to
    // show.
    Hide_Play_Hints();
    if (Daily_Mission_Control* missions = GDG::Daily_Mission_Control.Get())
        missions->Show_Waiting_Popup();
}

void UI_Control::Update_All()
{
    if (auto* screen = Game_Screen.Get())
        screen->Update_Screen();
}

void UI_Control::Show_Shop_Screen()
{
    // The event, the log line and the index below do not depend on the screen: they happen even
    // when Shop_Screen_v02 is unset and nothing opens.
    Services::Analytics().Add_Design_Event("SHOP_3_1_SEND");
    Log::Info("SHOP OPEN, EVNT SEND");
    Selected_Shop_Index = 1;
    if (auto* shop = Shop_Screen_v02.Get())
        shop->Show();
}

// The panel shown and emptied for a once-per-install tutorial; null when it was shown before.
TutorialPanelUI* UI_Control::Begin_Tutorial(const char* shown_key)
{
    TutorialPanelUI* panel = Tutorial_Panel_UI.Get();
    // A key that was never written reads as 0, so a new install passes. This only reads the key;
    // each caller writes 1 itself once the panel is set up.
    if (!panel || Store().Get_Int(shown_key, 0) == 1)
        return nullptr;
    panel->Object().Set_Active(true);
    // The panel is shared, so buttons left by the other tutorial would otherwise appear in this
    // one.
    panel->ButtonsList.clear();
    return panel;
}

void UI_Control::ShowShopTutorial()
{
    TutorialPanelUI* panel = Begin_Tutorial("Tutorial_Shop");
    if (!panel)
        return;
    // The shop button is added ahead of the tier buttons, and only if the game screen exists and
    // has one.
    if (auto* screen = Game_Screen.Get(); screen && screen->Shop_Button)
        panel->AddButton(&screen->Shop_Button->Object(), true, Vec2(0, 0));
    // Starts at 1, so the first tier button is left out: with four tiers, those at 1, 2 and 3 are
    // added. An empty list adds none.
    if (auto* shop = Shop_Screen_v02.Get())
        if (auto* tiers = shop->Tier_Buttons.Get())
            for (size_t i = 1; i < tiers->Buttons.size(); ++i)
                panel->AddButton(tiers->Buttons[i].Get(), false, Vec2(0, 0));
    // Must follow the AddButton calls, so that the hand is placed with the full list of buttons
    // known.
    panel->UpdateHandPosition();
    // Records that the tutorial was shown, not that the player finished it. The key must match the
    // one given to Begin_Tutorial above and the one deleted in DeleteTutorialShopSave, or the
    // tutorial would repeat or could not be reset.
    Store().Set_Int("Tutorial_Shop", 1);
}

void UI_Control::ShowDailyMissionTutorial(Game_Object* button)
{
    TutorialPanelUI* panel = Begin_Tutorial("Tutorial_DailyMission");
    if (!panel)
        return;
    // Unlike the shop tutorial, this one has a single button, supplied by the caller, and passes a
    // vertical offset of 75 where the shop passes zero.
    panel->AddButton(button, true, Vec2(0, 75));
    panel->UpdateHandPosition();
    Store().Set_Int("Tutorial_DailyMission", 1);
}

void UI_Control::DeleteTutorialShopSave()
{
    // With the key gone the next read gives 0 again, so the shop tutorial can show once more. The
    // daily mission tutorial has its own key and is not reset.
    Store().Delete_Key("Tutorial_Shop");
}
