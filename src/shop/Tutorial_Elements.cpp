/*
 * Shows and hides three hint objects, plus the Image on the component's own object that lies
 * behind two of them. The tap-and-hold hint and the ticket panel are guarded by a flag in the
 * key-value store, which is read first and set before anything appears; the swipe hint has no flag
 * and shows on each call. The references may be empty, so each is tested before use.
 */
#include "shop/Tutorial_Elements.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Main_Game_Control.h"
#include "core/Settings.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Image.h"

void Tutorial_Elements::Reflect(Reflector& r)
{
    r.Field("Swipe_Freely", &Tutorial_Elements::Swipe_Freely);
    r.Field("Tap_And_Hold", &Tutorial_Elements::Tap_And_Hold);
    r.Field("Ticket_Info", &Tutorial_Elements::Ticket_Info);
    r.Method("Show_Tap_And_Hold", &Tutorial_Elements::Show_Tap_And_Hold);
    r.Method("Hide_Tap_And_Hold", &Tutorial_Elements::Hide_Tap_And_Hold);
    r.Method("Show_Ticket_Info", &Tutorial_Elements::Show_Ticket_Info);
    r.Method("Show_Swipe_Freely", &Tutorial_Elements::Show_Swipe_Freely);
    r.Method("Hide_Swipe_Freely", &Tutorial_Elements::Hide_Swipe_Freely);
    r.Method("Hide_Tuto_Button", &Tutorial_Elements::Hide_Tuto_Button);
    r.Method("DeleteShowTapAndHoldTutSave", &Tutorial_Elements::DeleteShowTapAndHoldTutSave);
}
STOMP_REGISTER_COMPONENT(Tutorial_Elements);

// The tap-and-hold and swipe hints share this one image and nothing counts its users, so the
// latest call decides whether it shows.
void Tutorial_Elements::Set_Backdrop(bool enabled)
{
    if (auto* image = Get_Component<Image>())
        image->Set_Enabled(enabled);
}

void Tutorial_Elements::Show_Tap_And_Hold()
{
    auto& store = Store();
    if (store.Get_Int("Show_Tap_And_Hold", 0) != 0)
        return;
    // Stored when shown, so a run that ends during the hint does not show it again.
    store.Set_Int("Show_Tap_And_Hold", 1);
    if (Game_Object* hint = Tap_And_Hold.Get())
        hint->Set_Active(true);
    Set_Backdrop(true);
    // The delay runs on the GDG::MGC object. Without one, the hint stays up until something else
    // hides it.
    if (auto* mgc = GDG::MGC.Get())
        mgc->Call_Delay(GDG_Utils::While_Alive(this, &Tutorial_Elements::Hide_Tap_And_Hold),
                        Tap_And_Hold_Duration);
}

void Tutorial_Elements::Hide_Tap_And_Hold()
{
    if (Game_Object* hint = Tap_And_Hold.Get())
        hint->Set_Active(false);
    Set_Backdrop(false);
}

void Tutorial_Elements::Show_Ticket_Info()
{
    // Unlike the tap-and-hold hint, this panel gets no timer and no backdrop, so it stays until
    // another call hides it.
    auto& store = Store();
    if (store.Get_Int("Ticket_Tutorial_Shown", 0) != 0)
        return;
    store.Set_Int("Ticket_Tutorial_Shown", 1);
    if (Game_Object* panel = Ticket_Info.Get())
    {
        panel->Set_Active(true);
        Settings::Play_Window_Open_Anim(*panel);
    }
}

void Tutorial_Elements::Show_Swipe_Freely()
{
    if (Game_Object* hint = Swipe_Freely.Get())
        hint->Set_Active(true);
    Set_Backdrop(true);
}

void Tutorial_Elements::Hide_Swipe_Freely()
{
    if (Game_Object* hint = Swipe_Freely.Get())
        hint->Set_Active(false);
    Set_Backdrop(false);
}

void Tutorial_Elements::Hide_Tuto_Button()
{
    for (Game_Object* hint : {Swipe_Freely.Get(), Tap_And_Hold.Get(), Ticket_Info.Get()})
        if (hint && hint->Active_Self())
            hint->Set_Active(false);
    Set_Backdrop(false);
}

// Forgets only the tap-and-hold flag. Get_Int then falls back to 0 and the next Show_Tap_And_Hold
// shows the hint again; the ticket flag stays.
void Tutorial_Elements::DeleteShowTapAndHoldTutSave()
{
    Store().Delete_Key("Show_Tap_And_Hold");
}
