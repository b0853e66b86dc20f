#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// Sound, music and haptics switches. A switch applies at once; the three values are stored
// only when the popup closes.
class Settings_Popup : public Component
{
public:
    Ref<Image> SFX_Icon;
    Ref<Image> Music_Icon;
    Ref<Image> Haptics_Icon;
    bool SFX_On = true;
    bool Music_On = true;
    bool Haptics_On = true;

    static constexpr float Off_Icon_Alpha = 0.5f;

    static void Reflect(Reflector& r);

    void Show_Popup();
    void Hide_Popup();
    void SFX_Button_Clicked();
    void Music_Button_Clicked();
    void Haptics_Button_Clicked();
    // Called once while the game data loads.
    void Load_Settings_On_Game_Start();
    // Icons, the audio layers and the haptics switch follow the three values.
    void Settings_Changed();

private:
    void Toggle(bool& value);
    void Load_Settings();
    void Save_Settings() const;
    void Update_Icons();
    void Set_Menu_Mode(bool on);
};
