#include "services/Settings_Popup.h"

#include "platform/reflect/Reflection.h"
#include "platform/store/Key_Value_Store.h"

void Settings_Popup::Reflect(Reflector& r)
{
    r.Field("SFX_On", &Settings_Popup::SFX_On);
    r.Field("Music_On", &Settings_Popup::Music_On);
    r.Field("Haptics_On", &Settings_Popup::Haptics_On);
    r.Method("Load_Settings_On_Game_Start", &Settings_Popup::Load_Settings_On_Game_Start);
}
STOMP_REGISTER_COMPONENT(Settings_Popup);

void Settings_Popup::Load_Settings_On_Game_Start()
{
    const auto& store = Key_Value_Store::Main();
    SFX_On = store.Get_Int("Settings_SFX_On", 1) != 0;
    Music_On = store.Get_Int("Settings_Music_On", 1) != 0;
    Haptics_On = store.Get_Int("Settings_Haptics_On", 1) != 0;
}
