/*
 * Builds the travel screen's cards when it opens and destroys them when it closes, so an opening
 * shows the trips in their present states. A card's click comes back through Button_Clicked, which
 * leaves the decision to the trip and gives it the action that follows, closing this screen
 * included. Single tickets are sold beside the cards. Coins are charged on the spot, while a
 * video's ticket waits for RV_Watched_For_Ticket.
 */
#include "shop/Bonus_Level_Screen.h"

#include <vector>

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"
#include "shop/Bonus_Level_Click_Update.h"
#include "shop/Bonus_Level_Item_Button.h"

void Bonus_Level_Screen::Reflect(Reflector& r)
{
    r.Field("Item_Button_Template", &Bonus_Level_Screen::Item_Button_Template);
    r.Field("Menu_Content", &Bonus_Level_Screen::Menu_Content);
    r.Field("_Ticket_Price", &Bonus_Level_Screen::_Ticket_Price);
    r.Field("Ticket_Price_Text", &Bonus_Level_Screen::Ticket_Price_Text);
    r.Field("Click_Time", &Bonus_Level_Screen::Click_Time);
    r.Method("Show", &Bonus_Level_Screen::Show);
    r.Method("Hide", &Bonus_Level_Screen::Hide);
    r.Method("Buy_Ticket_With_Coins", &Bonus_Level_Screen::Buy_Ticket_With_Coins);
    r.Method("Buy_Ticket_With_RV", &Bonus_Level_Screen::Buy_Ticket_With_RV);
    r.Method("RV_Watched_For_Ticket", &Bonus_Level_Screen::RV_Watched_For_Ticket);
    // Queries and steps a script may call as well.
    r.Method("Ticket_Price", &Bonus_Level_Screen::Ticket_Price);
    r.Method("Button_Clicked", &Bonus_Level_Screen::Button_Clicked);
}
STOMP_REGISTER_COMPONENT(Bonus_Level_Screen);

int Bonus_Level_Screen::Ticket_Price() const
{
    // The default 100 gives 75; a price of 50 gives 37.5 and so 37.
    return int(float(_Ticket_Price) * 0.75f);
}

void Bonus_Level_Screen::Show()
{
    UI_Control::Hide_Play_Hints();
    Object().Set_Active(true);
    if (auto* text = Ticket_Price_Text.Get())
        text->Set_Text(std::to_string(Ticket_Price()));
    Game_Object* content = Menu_Content.Get();
    Game_Object* templ = Item_Button_Template.Get();
    const Game_Control* game = GDG::Game_Control.Get();
    // If one of these is absent the screen still opens, only without cards.
    if (content && templ && game && game->Bonus_Levels_Control)
    {
        // The card keeps the callback beyond this call, so it captures a Ref and looks the screen
        // up at click time instead of holding a bare pointer.
        Ref<Bonus_Level_Screen> self(this);
        for (const auto& list : game->Bonus_Levels_Control->Bonus_Level_Lists)
        {
            if (!list)
                continue;
            Game_Object* copy = Instantiate(*templ, content);
            // Named after its trip, so a script or a log can tell the cards apart.
            copy->Set_Name(list->Name());
            // Switched on explicitly, so the template itself may stay inactive in the scene.
            copy->Set_Active(true);
            if (auto* button = copy->Get_Component<Bonus_Level_Item_Button>())
                button->Init(list.Get(),
                             [self](Bonus_Level_List* clicked)
                             {
                                 if (auto* screen = self.Get())
                                     screen->Button_Clicked(clicked);
                             });
        }
    }
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    Settings::Play_Window_Open_Anim(Object());
}

void Bonus_Level_Screen::Hide()
{
    Object().Set_Active(false);
    // Removes the cards Show made. The template has to live outside Menu_Content, because this
    // loop makes no exception for it.
    if (Game_Object* content = Menu_Content.Get())
        for (size_t i = 0; i < content->Child_Count(); ++i)
            Destroy(content->Child(i));
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}

void Bonus_Level_Screen::Button_Clicked(Bonus_Level_List* list)
{
    if (!list)
        return;
    // The arguments are evaluated before the call, so Make gets the state the trip had when
    // clicked even if the click changes it. Hide is handed over, not called, so that closing the
    // screen is left to the trip's own rules.
    list->Item_Button_Clicked(Bonus_Level_Click_Update::Make(
        list->State, list->Name(), GDG_Utils::While_Alive(this, &Bonus_Level_Screen::Hide)));
}

void Bonus_Level_Screen::Buy_Ticket_With_Coins()
{
    Game_Control* game = GDG::Game_Control.Get();
    // The payment comes first and a refusal ends the purchase: no ticket, no sound, no event. The
    // charge is the reduced price on the label, not the configured one.
    if (!game || !game->Spend_Coins(Ticket_Price()))
        return;
    // Paid for, not found in the level: giving the attempt up must not take it back.
    game->Earn_Tickets(1, false);
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play("Sprinkle_02", false, Audio_Control::e_Audio_Layers::SFX);
    if (auto* analytics = GDG::Analytics_Control.Get())
        analytics->Send_Buy_Ticket_With_Coins();
}

void Bonus_Level_Screen::Buy_Ticket_With_RV()
{
    const float now = float(Time::Unscaled_Time());
    // Compares clock times, so no per-frame countdown is needed. After a click at 12.0, one at
    // 16.0 is dropped because 12 > 11, and one at 17.0 passes because 12 > 12 is false.
    if (Click_Time > now - Click_Interval)
        return;
    // Set before the video is requested: the lock-out counts from the click, not from the end of
    // the video, and holds even if no video could be asked for.
    Click_Time = now;
    if (auto* ads = GDG::Monetization_Control.Get())
        ads->Show_Rewarded_Video(this, &Bonus_Level_Screen::RV_Watched_For_Ticket, "Buy_Ticket");
}

// Runs as the callback given to Show_Rewarded_Video. It leaves Click_Time alone, so whatever
// remains of the lock-out still applies after the grant.
void Bonus_Level_Screen::RV_Watched_For_Ticket()
{
    // Earned by watching, so kept like a bought one.
    if (auto* game = GDG::Game_Control.Get())
        game->Earn_Tickets(1, false);
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play("Sprinkle_02", false, Audio_Control::e_Audio_Layers::SFX);
}
