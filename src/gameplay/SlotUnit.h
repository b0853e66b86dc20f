#pragma once

#include "platform/math/Quat.h"
#include "platform/render/Animation_Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Audio_Source;
class SlotMachine;

// One wheel of a slot machine with its lever and button: spins until the button is stepped on,
// then stops on the nearest symbol and reports it to the machine.
class SlotUnit : public Component
{
public:
    static constexpr float Lever_Duration = 0.6f;

    Ref<Game_Object> SlotWheelTrans;
    float SlotWheelRotSpeed = 30.0f;
    int32_t WheelDiv = 4;
    Ref<Audio_Source> Button_SFx;
    Animation_Curve LeverCurve;
    Ref<Game_Object> Slot_Lever;
    Ref<Game_Object> SlotButton;
    bool IsSpinning = true;
    Ref<SlotMachine> Slot_Machine;
    int32_t SlotIconIndex = 0;

    static void Reflect(Reflector& r);

    void Update() override;

    // Bound by the level to the wheel's button (a crushable button's OnButtonPushed).
    void StopSpinning();
    int GetSlotIconIndex() const { return SlotIconIndex; }
    void SetSlotMachine(SlotMachine* machine) { Slot_Machine = machine; }

    // The position a wheel shows at this x angle (degrees, 0..360): the nearest of WheelDiv,
    // halves to the even one, the last wrapping to 0.
    static int Icon_Index_For_Angle(float x_angle, int wheel_div);
    // How far a wheel with this local rotation has turned about its axle, its local x axis, in
    // degrees 0..360: a quarter turn more reads 90 more.
    static float Axle_Angle(const Quat& local_rotation);

private:
    Routine Lever_Animation();
};
