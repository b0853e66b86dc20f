#include "progression/Loading_Screen.h"

#include "platform/reflect/Reflection.h"

void Loading_Screen::Reflect(Reflector& r)
{
    r.Field("Start_Black", &Loading_Screen::Start_Black);
    r.Field("Fade_Duration", &Loading_Screen::Fade_Duration);
    r.Field("Prevent_Touch", &Loading_Screen::Prevent_Touch);
    r.Field("Covering", &Loading_Screen::Covering);
}
STOMP_REGISTER_COMPONENT(Loading_Screen);

void Loading_Screen::Awake()
{
    Covering = Start_Black;
}

void Loading_Screen::Show(float)
{
    Covering = true;
}

void Loading_Screen::Hide(float)
{
    Covering = false;
}
