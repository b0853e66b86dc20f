#include <gtest/gtest.h>

#include <string>

#include "platform/external/Services.h"
#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"
#include "platform/util/Main_Thread_Queue.h"
#include "progression/Remote_Config_Control.h"

namespace
{
// Reads a value from inside the notification, so a control that told its listeners before storing
// the new values would be caught.
class Config_Listener : public Component
{
public:
    int Calls = 0;
    // Starts at -1 to tell a listener not yet called from one that read 0.
    int Seen_Slot_Machine = -1;
    Remote_Config_Control* Control = nullptr;

    static void Reflect(Reflector&) {}
    void Changed()
    {
        ++Calls;
        Seen_Slot_Machine = Control->Get_Config_Value(Remote_Config_Control::slot_machine);
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Config_Listener);
} // namespace

class Remote_Config_Control_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Main_Thread_Queue::Clear();
        Services::Install_Stand_Ins("");
        control = engine.Create_Object("Remote_Config_Control")->Add_Component<Remote_Config_Control>();
    }
    void TearDown() override
    {
        Services::Reset();
        Main_Thread_Queue::Clear();
    }

    Config_Listener* Add_Listener()
    {
        auto* l = engine.Create_Object("Listener")->Add_Component<Config_Listener>();
        l->Control = control;
        control->Add_Remote_Config_Listener(l, &Config_Listener::Changed);
        return l;
    }

    void Arrive(Stand_In_Remote_Config_Service::Values values)
    {
        Services::Stand_In_Remote_Config().Deliver_Values(std::move(values));
        engine.Run_Frame(1.0 / 60.0);
    }

    // Declared before the engine, so it is constructed first and destroyed last and covers the
    // engine's whole life.
    Log_Capture log;
    Engine engine;
    Remote_Config_Control* control = nullptr;
};

TEST_F(Remote_Config_Control_Test, Values_Are_Taken_Once_And_Listeners_Told_Once)
{
    Config_Listener* listener = Add_Listener();
    EXPECT_EQ(control->Get_Config_Value("slot_machine"), 0);
    Arrive({{"slot_machine", "1"}, {"bonus_levels", "1"}});
    EXPECT_TRUE(control->Is_Initialized());
    EXPECT_EQ(listener->Calls, 1);
    EXPECT_EQ(listener->Seen_Slot_Machine, 1) << "listeners see the new values";
    EXPECT_EQ(control->Get_Config_Value("bonus_levels"), 1);

    // The opposite values: had they been taken, slot_machine would read 0 and the listener would
    // have a second call.
    Arrive({{"slot_machine", "0"}, {"bonus_levels", "0"}});
    EXPECT_EQ(listener->Calls, 1);
    EXPECT_EQ(control->Get_Config_Value("slot_machine"), 1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Remote config is updated"}));
}

TEST_F(Remote_Config_Control_Test, Values_Read_As_32_Bit_Integers_Or_0)
{
    // Spaces around a number are accepted, so the first reads as 2. Text that is no number gives
    // 0, and so does 99999999999, which is beyond the 32-bit limit of 2147483647 and is neither
    // clamped nor cut down. A negative value is kept.
    Arrive({{"t11_level_list", " 2 "},
            {"t11_new_ftue", "yes"},
            {"bonus_levels", "99999999999"},
            {"new_daily_mission_popup", "-1"},
            {"other_key", "7"}});
    EXPECT_EQ(control->Get_Config_Value("t11_level_list"), 2);
    EXPECT_EQ(control->Get_Config_Value("t11_new_ftue"), 0);
    EXPECT_EQ(control->Get_Config_Value("bonus_levels"), 0);
    EXPECT_EQ(control->Get_Config_Value("new_daily_mission_popup"), -1);
    EXPECT_EQ(control->Get_Config_Value("slot_machine"), 0) << "a key the service lacks";
    EXPECT_EQ(control->Get_Config_Value("other_key"), 0) << "not one of ours";
}

TEST_F(Remote_Config_Control_Test, Removed_And_Destroyed_Listeners_Are_Not_Called)
{
    Config_Listener* twice = Add_Listener();
    // The same pair is added again and not merged with the first.
    control->Add_Remote_Config_Listener(twice, &Config_Listener::Changed);
    Config_Listener* removed = Add_Listener();
    control->Remove_Remote_Config_Listener(removed, &Config_Listener::Changed);
    control->Remove_Remote_Config_Listener(removed, &Config_Listener::Changed); // not there any more
    Config_Listener* destroyed = Add_Listener();
    engine.Destroy(&destroyed->Object());
    // Destroy is carried out with the frame, so the listener is gone before the values arrive. Its
    // pointer must not be read from here on.
    engine.Run_Frame(1.0 / 60.0);

    Arrive({{"slot_machine", "1"}});
    EXPECT_EQ(twice->Calls, 2) << "added twice, called twice";
    EXPECT_EQ(removed->Calls, 0);
}

TEST_F(Remote_Config_Control_Test, Outside_A_Device_Without_Fetch_In_Editor_The_Defaults_Stay)
{
    control->Fetch_In_Editor = false;
    Config_Listener* listener = Add_Listener();
    Arrive({{"slot_machine", "1"}});
    EXPECT_EQ(control->Get_Config_Value("slot_machine"), 0);
    // Listeners are still told once, although the values they can read are the defaults.
    EXPECT_EQ(listener->Calls, 1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Remote Config is not updated. We're in the editor!"}));
}
