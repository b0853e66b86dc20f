/*
 * Keeps three on/off values in step with their icons, the audio control and the key-value store.
 * At game start the stored values are loaded and applied; after that each switch tap flips one
 * value and sends all three out again through Settings_Changed. Opening the popup reads the store
 * again and redraws the icons, so a change lasts beyond the next opening only if Hide_Popup has
 * saved it.
 */
#include "services/Settings_Popup.h"

#include "core/GDG.h"
#include "core/Settings.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "services/Audio_Control.h"

void Settings_Popup::Reflect(Reflector& r)
{
    r.Field("SFX_Icon", &Settings_Popup::SFX_Icon);
    r.Field("Music_Icon", &Settings_Popup::Music_Icon);
    r.Field("Haptics_Icon", &Settings_Popup::Haptics_Icon);
    r.Field("SFX_On", &Settings_Popup::SFX_On);
    r.Field("Music_On", &Settings_Popup::Music_On);
    r.Field("Haptics_On", &Settings_Popup::Haptics_On);
    r.Method("Show_Popup", &Settings_Popup::Show_Popup);
    r.Method("Hide_Popup", &Settings_Popup::Hide_Popup);
    r.Method("SFX_Button_Clicked", &Settings_Popup::SFX_Button_Clicked);
    r.Method("Music_Button_Clicked", &Settings_Popup::Music_Button_Clicked);
    r.Method("Haptics_Button_Clicked", &Settings_Popup::Haptics_Button_Clicked);
    r.Method("Load_Settings_On_Game_Start", &Settings_Popup::Load_Settings_On_Game_Start);
    r.Method("Settings_Changed", &Settings_Popup::Settings_Changed);
}
STOMP_REGISTER_COMPONENT(Settings_Popup);

void Settings_Popup::Load_Settings()
{
    const auto& store = Store();
    // A missing key reads as 1, so all three settings start switched on for a new player.
    SFX_On = store.Get_Int("Settings_SFX_On", 1) != 0;
    Music_On = store.Get_Int("Settings_Music_On", 1) != 0;
    Haptics_On = store.Get_Int("Settings_Haptics_On", 1) != 0;
}

void Settings_Popup::Save_Settings() const
{
    auto& store = Store();
    store.Set_Int("Settings_SFX_On", SFX_On ? 1 : 0);
    store.Set_Int("Settings_Music_On", Music_On ? 1 : 0);
    store.Set_Int("Settings_Haptics_On", Haptics_On ? 1 : 0);
}

void Settings_Popup::Load_Settings_On_Game_Start()
{
    Load_Settings();
    Settings_Changed();
}

void Settings_Popup::Show_Popup()
{
    Load_Settings();
    // The icons are set before the object is activated, so the popup does not open with an
    // outdated picture. Settings_Changed is not called here, so the audio control keeps what it
    // was last given.
    Update_Icons();
    Object().Set_Active(true);
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Menu_Click();
    Settings::Play_Window_Open_Anim(Object());
    // Menu mode is switched on here and off again in Hide_Popup; the two calls must stay paired.
    Set_Menu_Mode(true);
}

void Settings_Popup::Hide_Popup()
{
    Save_Settings();
    Object().Set_Active(false);
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Menu_Click();
    Set_Menu_Mode(false);
}

// Takes the field by reference, so the three button handlers share one sequence. The new value
// reaches the audio control before the click sound is requested, which means the click is asked
// for under the new setting, not the old one.
void Settings_Popup::Toggle(bool& value)
{
    value = !value;
    Settings_Changed();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Menu_Click();
}

void Settings_Popup::SFX_Button_Clicked()
{
    Toggle(SFX_On);
}

void Settings_Popup::Music_Button_Clicked()
{
    Toggle(Music_On);
}

void Settings_Popup::Haptics_Button_Clicked()
{
    Toggle(Haptics_On);
}

void Settings_Popup::Settings_Changed()
{
    Update_Icons();
    // Without an audio control only the icons change; the values stay in the fields for the next
    // call.
    if (Audio_Control* audio = GDG::Audio_Control.Get())
    {
        audio->Set_SFX_On(SFX_On);
        audio->Set_Music_On(Music_On);
        audio->Haptics_On = Haptics_On;
    }
}

void Settings_Popup::Update_Icons()
{
    // Each icon keeps its colour; its opacity tells on from off. An icon drawn as a switch has
    // a "Knob" child, which sits at the right end when on and at the left when off.
    const auto show = [](const Ref<Image>& icon, bool on)
    {
        Image* image = icon.Get();
        if (!image)
            return;
        image->Set_Alpha(on ? 1.0f : Off_Icon_Alpha);
        Game_Object* knob = image->Object().Find_Child("Knob");
        Rect_Transform* track = image->Get_Rect_Transform();
        Rect_Transform* knob_rect = knob ? knob->Get_Component<Rect_Transform>() : nullptr;
        // An icon without a knob, or whose knob has no rectangle, shows its state by opacity
        // alone.
        if (!track || !knob_rect)
            return;
        // Half the difference in width is how far the knob can move from the middle and stay
        // inside the track: a track of 100 and a knob of 40 give 30, so the knob's edge lands at
        // 50, the track's own edge. This relies on the knob being anchored and pivoted at the
        // track's centre.
        const float travel = (track->Size_Delta.x - knob_rect->Size_Delta.x) * 0.5f;
        knob_rect->Set_Anchored_Position({on ? travel : -travel, knob_rect->Get_Anchored_Position().y});
    };
    show(SFX_Icon, SFX_On);
    show(Music_Icon, Music_On);
    show(Haptics_Icon, Haptics_On);
}

void Settings_Popup::Set_Menu_Mode(bool on)
{
    In_Game_Ad_Service& in_game_ads = Services::In_Game_Ads();
    // The service is told about menu mode only while it is running.
    if (in_game_ads.Is_Running())
        in_game_ads.Set_Menu_Mode(on);
}
