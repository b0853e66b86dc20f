/*
 * Drives a popup as a small state machine. Show_Mesage and Hide_Message only choose the direction
 * in State; Update moves Opacity, starts the hold when it reaches 1 and deactivates the object
 * when it reaches 0.
 */
#include "services/Message_Popup.h"

#include <algorithm>

#include "core/Settings.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Text.h"

void Message_Popup::Reflect(Reflector& r)
{
    r.Field("Canvas_Group", &Message_Popup::Canvas_Group);
    r.Field("State", &Message_Popup::State);
    r.Field("Fade_Time", &Message_Popup::Fade_Time);
    r.Field("Enabled_Time", &Message_Popup::Enabled_Time);
    r.Field("Enabled_Countdown", &Message_Popup::Enabled_Countdown);
    r.Field("Message_Text", &Message_Popup::Message_Text);
    r.Method("Show_Mesage", &Message_Popup::Show_Mesage);
    r.Method("Hide_Message", &Message_Popup::Hide_Message);
}
STOMP_REGISTER_COMPONENT(Message_Popup);

void Message_Popup::Show_Mesage(const std::string& msg)
{
    if (Text* text = Message_Text.Get())
        text->Set_Text(msg);
    // Read before activation, which would make it always true. Only a popup that was hidden
    // restarts from zero opacity and plays the opening animation.
    const bool showing = Object().Active_Self();
    Object().Set_Active(true);
    if (!showing)
    {
        Opacity = 0.0f;
        if (::Canvas_Group* group = Canvas_Group.Get())
            group->Set_Alpha(Opacity);
        Settings::Play_Window_Open_Anim(Object());
    }
    State = 1;
}

void Message_Popup::Hide_Message()
{
    // Nothing disappears here; Update fades out from the current opacity, even in the middle of a
    // fade-in.
    State = -1;
}

std::string Message_Popup::Get_Message() const
{
    const Text* text = Message_Text.Get();
    return text ? text->Get_Text() : "";
}

void Message_Popup::Update()
{
    const float dt = Time::Delta_Time();
    if (State != 0)
    {
        // A zero or negative Fade_Time becomes a tiny one, which avoids dividing by zero and
        // finishes the fade in a single ordinary frame.
        const float fade = Fade_Time > 0.0f ? Fade_Time : 1e-6f;
        // State supplies the sign: with a fade of 0.15 s, a 0.03 s frame moves the opacity by 0.2
        // up or down.
        Opacity = std::clamp(Opacity + dt * float(State) / fade, 0.0f, 1.0f);
        if (::Canvas_Group* group = Canvas_Group.Get())
            group->Set_Alpha(Opacity);
        if (Opacity >= 1.0f)
        {
            State = 0;
            Enabled_Countdown = Enabled_Time;
        }
        else if (Opacity <= 0.0f)
            Object().Set_Active(false);
        return;
    }
    Enabled_Countdown -= dt;
    if (Enabled_Countdown <= 0.0f)
        State = -1;
}
