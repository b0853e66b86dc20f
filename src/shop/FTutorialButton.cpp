/*
 * Starts a tutorial step from its real button alone and registers both object references for
 * reflection by name.
 */
#include "shop/FTutorialButton.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

FTutorialButton::FTutorialButton(Game_Object* button) : Tutorial_Button(button) {}

void FTutorialButton::Reflect(Reflector& r)
{
    r.Field("Tutorial_Button", &FTutorialButton::Tutorial_Button);
    r.Field("Cloned_Tutorial_Button", &FTutorialButton::Cloned_Tutorial_Button);
}
