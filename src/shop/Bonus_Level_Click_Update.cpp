/*
 * Builds a closure that plays the sounds, sends the event and then closes the caller's window.
 */
#include "shop/Bonus_Level_Click_Update.h"

#include "core/GDG.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"

std::function<void()> Bonus_Level_Click_Update::Make(Bonus_Level_List::e_Item_State state,
                                                     std::string list_name, std::function<void()> close)
{
    // The state is copied now because the click can change it before the closure runs; the name
    // and close action are moved in so they outlive this call.
    return [state, list_name = std::move(list_name), close = std::move(close)]
    {
        Audio_Control* audio = GDG::Audio_Control.Get();
        Analytics_Control* analytics = GDG::Analytics_Control.Get();
        if (state == Bonus_Level_List::e_Item_State::Buyable)
        {
            if (audio)
                audio->Play_Buy_Item();
            if (analytics)
                analytics->Send_Buy_Now_Clicked_For_Bonus_Level(list_name);
        }
        else if (state == Bonus_Level_List::e_Item_State::RV_Locked)
        {
            if (audio)
                audio->Play_Menu_Click();
            if (analytics)
                analytics->Send_Watch_Ad_Clicked_For_Bonus_Level(list_name);
        }
        // Plays for an owned trip too, which has no sound or event of its own above.
        if (audio)
            audio->Play_Airplane();
        if (close)
            close();
    };
}
