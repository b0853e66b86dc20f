#include "services/Rate_Review_Popup.h"

#include "platform/reflect/Reflection.h"

void Rate_Review_Popup::Reflect(Reflector& r)
{
    r.Field("Rating_Complete", &Rate_Review_Popup::Rating_Complete);
    r.Method("Level_Started", &Rate_Review_Popup::Level_Started);
    r.Method("Set_Save_Data", &Rate_Review_Popup::Set_Save_Data);
}
STOMP_REGISTER_COMPONENT(Rate_Review_Popup);
