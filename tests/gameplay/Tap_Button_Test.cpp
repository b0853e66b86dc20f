/*
 * Sends a touch through the UI event system to a button on a canvas and counts, with a small probe
 * component, how often the bound actions run at press and at release.
 */
#include <gtest/gtest.h>

#include "gameplay/Tap_Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UI_Event_System.h"

namespace
{
class Tap_Probe : public Component
{
public:
    int Taps = 0;
    // The callback names its method by text, so the probe has to register "Tapped" under that same
    // name.
    static void Reflect(Reflector& r) { r.Method("Tapped", &Tap_Probe::Tapped); }
    void Tapped() { ++Taps; }
};
STOMP_REGISTER_LOCAL_COMPONENT(Tap_Probe);

TEST(Tap_Button_Test, It_Fires_As_The_Finger_Touches_And_Not_Again_On_Release)
{
    Engine engine;
    Game_Object* ui = engine.Create_Object("UI");
    ui->Add_Component<Canvas>();
    Rect_Transform::Require(*ui);
    Game_Object* o = engine.Create_Object("Slot_Button", ui);
    Rect_Transform::Require(*o).Size_Delta = {200.0f, 200.0f};
    o->Add_Component<Image>();
    auto* button = o->Add_Component<Tap_Button>();
    auto* probe = o->Add_Component<Tap_Probe>();
    Scene_Callback callback;
    callback.target = probe;
    callback.method = "Tapped";
    // The same action is bound twice, so one touch must count 2; a button that ran just the first
    // would give 1.
    button->Button_Event = {callback, callback};

    const Vec2 centre = Screen::Size() * 0.5f;
    UI_Event_System::Get().Pointer_Down(0, centre);
    EXPECT_EQ(probe->Taps, 2) << "every bound action, at the touch";
    UI_Event_System::Get().Pointer_Up(0, centre);
    EXPECT_EQ(probe->Taps, 2);
}
} // namespace
