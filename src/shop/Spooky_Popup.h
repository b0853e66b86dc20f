#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Bonus_Level_List;

// The seasonal travel popup: offers one trip directly, once per install, a second into the
// first level after the first.
class Spooky_Popup : public Component
{
public:
    static constexpr float Show_Delay = 1.0f;

    Ref<Bonus_Level_List> Spooky_Town;

    static void Reflect(Reflector& r);

    void Show_Spooky_Popup();
    void Show_Popup();
    void Button_Clicked();
    void Hide();
};
