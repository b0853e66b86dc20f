/*
 * Checks the starting values of component fields against a table. For each row it looks up the
 * component type by name, adds one to a new inactive object, finds the field through reflection
 * and compares its value, written as JSON, with the expected text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/reflect/Component_Type.h"
#include "platform/reflect/Reflection_Json.h"
#include "platform/reflect/Type_Registry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

// Tuning values that no shipped scene or prefab sets: what the code starts a component with is
// what every player gets, so a constant moved by mistake changes the game for everyone.
TEST(Shipped_Defaults_Test, Values_The_Content_Leaves_To_The_Code)
{
    // Type and field are looked up by name at run time, so renaming either shows up as a failing
    // row and not as a compile error.
    struct Case
    {
        const char* type;
        const char* field;
        const char* json;
    };
    // The expected values are JSON text and must be spelled as Value_To_Json writes them: 0.25
    // would not match 0.250, nor 10 match 10.0.
    const Case cases[] = {
        {"Game_Control", "TutLevelNum", "7"},
        {"Game_Control", "ForcedLevelIndex", "3"},
        {"Game_Control", "SlotMachineLDSteps", "3"},
        {"Loading_Screen", "Start_Black", "false"},
        {"Loading_Screen", "Fade_Duration", "0.25"},
        {"Loading_Screen", "Prevent_Touch", "true"},
        {"Player_Control", "Crush_Fever_Addition", "0.15"},
        {"Player_Control", "Fever_Duration", "10"},
        {"Player_Control", "Fever_Countdown", "10"},
        {"Player_Control", "Fever_Decrease_Speed", "0.08"},
        {"Player_Control", "Fever_Step_Coins", "5"},
        {"Character_Control", "Pelvis_Min_Height", "0.36"},
        {"Character_Control", "Foot_Max_Forward", "1"},
        {"Character_Control", "Step_Height_Ratio", "0.3"},
        {"Character_Control", "Foot_Move_Forward_Speed", "1.25"},
        {"Character_Control", "Foot_Move_Downward_Speed", "3"},
        {"Character_Control", "Fail_Move_Forward_Speed", "2.4"},
        {"Character_Control", "ice_Move_Forward_Speed", "2"},
        {"Character_Control", "Pelvis_Shake", "true"},
        {"Input_Control", "Input_Enabled", "true"},
        {"Joystick_Control", "Dead_Zone", "20"},
        {"Joystick_Control", "Joystick_Scale", "100"},
        {"Camera_Control", "Cam_Shake_Duration", "0.2"},
        {"Camera_Control", "shakeAmount", "0.05"},
        {"Camera_Control", "decreaseFactor", "1"},
        {"SlotMachine", "MaxSlotUnitNum", "3"},
        {"SlotUnit", "WheelDiv", "4"},
        {"Rate_Review_Popup", "Ask_On_Level", "5"},
        {"Rate_Review_Popup", "Later_Interval", "2"},
        {"Monetization_Control", "Ad_Watch_Interval", "30"},
        {"Settings_Popup", "Haptics_On", "true"},
        {"Settings_Popup", "Music_On", "true"},
        {"Settings_Popup", "SFX_On", "true"},
    };
    // One engine serves the whole table, and each row adds an object of its own to it.
    Engine engine;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const Component_Type* type = Type_Registry::Find(c.type);
        // An unknown type ends the whole test here, so the rows after it are not checked, while a
        // field that cannot be resolved fails just its own row.
        ASSERT_NE(type, nullptr);
        // On an inactive object, so that nothing of its own start-up runs first.
        Game_Object* object = engine.Create_Object(c.type);
        object->Set_Active(false);
        Component* component = object->Add_Component(*type);
        const Type_Info* field_type = nullptr;
        void* address = nullptr;
        std::string error;
        // On success this fills in the field's type and its address inside the component, the two
        // things needed to read the value without knowing the class.
        if (!Resolve_Field_Path(component, c.field, field_type, address, error))
        {
            ADD_FAILURE() << error;
            continue;
        }
        EXPECT_EQ(Value_To_Json(field_type, address), c.json);
    }
}
