#include "shop/TutorialPanelUI.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void TutorialPanelUI::Reflect(Reflector& r)
{
    r.Field("ButtonsList", &TutorialPanelUI::ButtonsList);
    r.Method("UpdateHandPosition", &TutorialPanelUI::UpdateHandPosition);
}
STOMP_REGISTER_COMPONENT(TutorialPanelUI);

void TutorialPanelUI::AddButton(Game_Object* button, bool, Vec2)
{
    if (button)
        ButtonsList.emplace_back(button);
}
