#pragma once

#include "platform/external/In_Game_Ad_Service.h"

#include <string>
#include <vector>

// Keeps the menu mode and records every cross-promotion picture shown.
class Stand_In_In_Game_Ad_Service final : public In_Game_Ad_Service
{
public:
    bool Is_Running() const override { return Running; }
    void Set_Menu_Mode(bool on) override;
    bool Is_Menu_Mode() const override { return Menu_Mode; }
    void Load_Cross_Promo_Ad_Image(const std::string& name) override;

    // A stopped service ignores menu mode and pictures, as when its SDK failed to start.
    void Set_Running(bool running);
    // Empty until a picture was shown.
    const std::string& Current_Cross_Promo_Image() const { return Current_Image; }
    const std::vector<std::string>& Shown_Images() const { return Shown; }
    std::vector<std::string> Take_Shown_Images();

private:
    bool Running = true;
    bool Menu_Mode = false;
    std::string Current_Image;
    std::vector<std::string> Shown;
};
