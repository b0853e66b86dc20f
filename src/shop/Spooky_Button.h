#pragma once

#include "platform/scene/Component.h"

// The seasonal travel button of the game screen: appears once per install, ten seconds into
// the first level after the first, and opens the travel screen.
class Spooky_Button : public Component
{
public:
    static constexpr float Show_Delay = 10.0f;

    static void Reflect(Reflector& r);

    void Show_Spooky_Button();
    void Show_Button();
    void Open_Travel_Menu();
    void Hide();
};
