#include "services/Message_Popup.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Message_Popup::Reflect(Reflector& r)
{
    r.Field("State", &Message_Popup::State);
    r.Field("Fade_Time", &Message_Popup::Fade_Time);
    r.Field("Enabled_Time", &Message_Popup::Enabled_Time);
    r.Field("Current_Message", &Message_Popup::Current_Message);
    r.Method("Show_Mesage", &Message_Popup::Show_Mesage);
    r.Method("Hide_Message", &Message_Popup::Hide_Message);
}
STOMP_REGISTER_COMPONENT(Message_Popup);

void Message_Popup::Show_Mesage(const std::string& msg)
{
    Current_Message = msg;
    State = 1;
    Object().Set_Active(true);
}

void Message_Popup::Hide_Message()
{
    State = -1;
    Object().Set_Active(false);
}
