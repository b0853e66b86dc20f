#pragma once

#include "platform/scene/Component.h"

// The daily mission popup (two layouts exist; UI_Control picks one).
class Daily_Mission_Popup : public Component
{
public:
    static void Reflect(Reflector& r);

    void Show(bool animated);
    void Hide();
};
