/*
 * Switches objects on or off by comparing the remote level-list value with a list of accepted
 * numbers. The state is worked out in Start and again whenever the remote config reports, both
 * through Update_State. The listener stays registered from Awake to On_Destroy, not just while the
 * object is shown.
 */
#include "progression/Show_On_Cohort.h"

#include <algorithm>

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "progression/Remote_Config_Control.h"

void Show_On_Cohort::Reflect(Reflector& r)
{
    r.Field("Cohorts", &Show_On_Cohort::Cohorts);
    r.Field("Objects", &Show_On_Cohort::Objects);
    r.Method("Remote_Config_Changed", &Show_On_Cohort::Remote_Config_Changed);
    r.Method("Update_State", &Show_On_Cohort::Update_State);
}
STOMP_REGISTER_COMPONENT(Show_On_Cohort);

void Show_On_Cohort::Awake()
{
    if (auto* remote = GDG::Remote_Config_Control.Get())
        remote->Add_Remote_Config_Listener(this, &Show_On_Cohort::Remote_Config_Changed);
}

void Show_On_Cohort::Start()
{
    // Covers the case where the config reported before this component registered, since it reports
    // once.
    Update_State();
}

void Show_On_Cohort::On_Destroy()
{
    if (auto* remote = GDG::Remote_Config_Control.Get())
        remote->Remove_Remote_Config_Listener(this, &Show_On_Cohort::Remote_Config_Changed);
}

void Show_On_Cohort::Remote_Config_Changed()
{
    Update_State();
}

void Show_On_Cohort::Update_State()
{
    const int value = GDG::Remote_Config_Control
                          ? GDG::Remote_Config_Control->Get_Config_Value(Remote_Config_Control::level_list)
                          : 0;
    // With Cohorts {1, 3} a value of 3 shows and 2 hides; an empty list hides for every value.
    const bool show = std::find(Cohorts.begin(), Cohorts.end(), value) != Cohorts.end();
    if (Objects.empty())
    {
        Object().Set_Active(show);
        return;
    }
    for (auto& object : Objects)
        if (object)
            object->Set_Active(show);
}
