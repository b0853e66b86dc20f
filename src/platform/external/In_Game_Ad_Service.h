#pragma once

#include <string>

// An in-game ad service: ads placed inside the game's world, a menu mode while a menu covers
// the game, and cross-promotion pictures.
class In_Game_Ad_Service
{
public:
    virtual ~In_Game_Ad_Service() = default;
    virtual bool Is_Running() const = 0;
    virtual void Set_Menu_Mode(bool on) = 0;
    virtual bool Is_Menu_Mode() const = 0;
    // Shows the cross-promotion picture of this name.
    virtual void Load_Cross_Promo_Ad_Image(const std::string& name) = 0;
};
