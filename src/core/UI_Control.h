#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Screen_Touch;
class Loading_Screen;
class Home_Screen;
class Game_Screen;
class Shop_Screen_v01;
class Shop_Screen_v02;
class Stomp_Shop_Screen;
class Bonus_Level_Screen;
class Level_Completed_Screen;
class Level_Failed_Screen;
class Achievement_Show_Screen;
class Tutorial_Elements;
class Message_Popup;
class Not_Enough_Coins_Popup;
class Not_Enough_Tickets_Popup;
class Rate_Review_Popup;
class Settings_Popup;
class Flying_Banner_Control;
class Spooky_Popup;
class Daily_Mission_Popup;
class TutorialPanelUI;
class SlotMachineUI;

// Holds every screen and popup of the main scene.
class UI_Control : public Component
{
public:
    // The leading :: is needed because the member has the same name as its type, and inside the
    // class that name would otherwise mean the member.
    Ref<::Screen_Touch> Screen_Touch;
    Ref<::Loading_Screen> Loading_Screen;
    Ref<::Home_Screen> Home_Screen;
    Ref<::Game_Screen> Game_Screen;
    Ref<::Shop_Screen_v01> Shop_Screen_v01;
    Ref<::Shop_Screen_v02> Shop_Screen_v02;
    Ref<::Stomp_Shop_Screen> Stomp_Shop_Screen;
    Ref<::Bonus_Level_Screen> Bonus_Level_Screen;
    Ref<::Level_Completed_Screen> Level_Completed_Screen;
    Ref<::Level_Failed_Screen> Level_Failed_Screen;
    Ref<::Achievement_Show_Screen> Achievement_Show_Screen;
    Ref<::Tutorial_Elements> Tutorial_Elements;
    Ref<Message_Popup> Message_Popup_Control;
    Ref<::Not_Enough_Coins_Popup> Not_Enough_Coins_Popup;
    Ref<::Not_Enough_Tickets_Popup> Not_Enough_Tickets_Popup;
    Ref<::Rate_Review_Popup> Rate_Review_Popup;
    Ref<::Settings_Popup> Settings_Popup;
    Ref<::Flying_Banner_Control> Flying_Banner_Control;
    Ref<::Spooky_Popup> Spooky_Popup;
    Ref<::Daily_Mission_Popup> Daily_Mission_Popup;
    // Shares its type with the field above, which lets GetDailyMissionPopup return either layout
    // through one pointer type.
    Ref<::Daily_Mission_Popup> Old_Daily_Mission_Popup;
    Ref<Game_Object> Common_UI;
    Ref<TutorialPanelUI> Tutorial_Panel_UI;
    Ref<SlotMachineUI> Slot_Machine_UI;

    static void Reflect(Reflector& r);

    void Start() override;

    // The layout chosen by the remote value, asked anew at every call.
    ::Daily_Mission_Popup* GetDailyMissionPopup() const;
    void ShowDailymissionPopup();
    void Update_All();
    // A screen that takes the whole play area puts away the play hints drawn over the level
    // (tap and hold, the ticket message), which would otherwise lie over it.
    static void Hide_Play_Hints();
    // A level's end screen has opened: the hints go, and a missions popup that waited for the
    // end of play opens over it.
    static void Level_End_Screen_Shown();
    void Show_Shop_Screen();
    // Each tutorial shows once per install.
    void ShowShopTutorial();
    void ShowDailyMissionTutorial(Game_Object* button);
    void DeleteTutorialShopSave();
    void Play_Confetti_Level_Part() {}

    int Get_Selected_Shop_Index() const { return Selected_Shop_Index; }

private:
    // Private, so code outside the class can read the index through Get_Selected_Shop_Index but
    // not change it.
    int Selected_Shop_Index = 0;

    TutorialPanelUI* Begin_Tutorial(const char* shown_key);
};
