#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Tier_Buttons_v02;

// The shop screen with tiers and categories. Until the catalogue lands it opens a notice that the
// items are on their way, closes again, and keeps its save record as given.
class Shop_Screen_v02 : public Component
{
public:
    Ref<Tier_Buttons_v02> Tier_Buttons;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();
    std::string Get_Save_Data() const { return Save_Data; }
    void Set_Save_Data(const std::string& data_str) { Save_Data = data_str; }

private:
    std::string Save_Data;
};
