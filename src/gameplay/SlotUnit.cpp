#include "gameplay/SlotUnit.h"

#include <cfenv>
#include <cmath>

#include "gameplay/SlotMachine.h"
#include "platform/audio/Audio_Source.h"
#include "platform/math/Math_Utils.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/util/Log.h"

void SlotUnit::Reflect(Reflector& r)
{
    r.Field("SlotWheelTrans", &SlotUnit::SlotWheelTrans);
    r.Field("SlotWheelRotSpeed", &SlotUnit::SlotWheelRotSpeed);
    r.Field("WheelDiv", &SlotUnit::WheelDiv);
    r.Field("Button_SFx", &SlotUnit::Button_SFx);
    r.Field("LeverCurve", &SlotUnit::LeverCurve);
    r.Field("Slot_Lever", &SlotUnit::Slot_Lever);
    r.Field("SlotButton", &SlotUnit::SlotButton);
    r.Field("IsSpinning", &SlotUnit::IsSpinning);
    r.Field("Slot_Machine", &SlotUnit::Slot_Machine);
    r.Field("SlotIconIndex", &SlotUnit::SlotIconIndex);
    r.Method("StopSpinning", &SlotUnit::StopSpinning);
    // Queries and steps a script may call as well.
    r.Method("GetSlotIconIndex", &SlotUnit::GetSlotIconIndex);
    r.Method("SetSlotMachine", &SlotUnit::SetSlotMachine);
}
STOMP_REGISTER_COMPONENT(SlotUnit);

void SlotUnit::Update()
{
    Game_Object* wheel = SlotWheelTrans.Get();
    if (!IsSpinning || !wheel)
        return;
    // About the world depth axis through the wheel's own position: only the rotation changes.
    Transform& t = wheel->Get_Transform();
    // Scaling by the frame time keeps the speed the same at any frame rate.
    t.Set_Rotation(Quat::Angle_Axis(SlotWheelRotSpeed * Time::Delta_Time(), Vec3::Forward()) * t.Rotation());
}

int SlotUnit::Icon_Index_For_Angle(float x_angle, int wheel_div)
{
    // Guards the division below against a wheel without positions.
    if (wheel_div <= 0)
        return 0;
    const float step = 360.0f / float(wheel_div);
    // nearbyint in the default rounding mode: halves go to the even neighbour.
    const int index = int(std::nearbyint(x_angle / step));
    // With 4 positions a step is 90 degrees: 100 / 90 = 1.11 gives 1, 135 / 90 = 1.5 gives 2, and
    // 350 / 90 = 3.89 rounds to 4, which is position 0 again.
    return index >= wheel_div || index < 0 ? 0 : index;
}

float SlotUnit::Axle_Angle(const Quat& local_rotation)
{
    // The twist of the rotation about the axle (local x): Euler angles would fold any turn past
    // a quarter back into -90..90, so half the wheel's positions could never be read.
    const Quat q = local_rotation.Normalized();
    float degrees = 2.0f * std::atan2(q.x, q.w) * Math_Utils::Rad_To_Deg;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees >= 360.0f ? 0.0f : degrees;
}

void SlotUnit::StopSpinning()
{
    if (Slot_Lever)
        Start_Routine(Lever_Animation());
    if (Game_Object* button = SlotButton.Get())
        button->Get_Transform().Set_Local_Position({0.0f, -0.06f, 0.0f});
    IsSpinning = false;
    float angle = 0.0f;
    if (Game_Object* wheel = SlotWheelTrans.Get())
    {
        angle = Axle_Angle(wheel->Get_Transform().Local_Rotation());
        SlotIconIndex = Icon_Index_For_Angle(angle, WheelDiv);
        wheel->Get_Transform().Set_Local_Euler_Angles(
            {360.0f / float(WheelDiv > 0 ? WheelDiv : 1) * float(SlotIconIndex), 0.0f, 0.0f});
    }
    Log::Info("SlotMachine > AddSlot: SlotIconIndex = " + std::to_string(SlotIconIndex) +
              " | Angle= " + std::to_string(angle));
    if (SlotMachine* machine = Slot_Machine.Get())
        machine->AddSlot(SlotIconIndex);
    if (Audio_Source* sound = Button_SFx.Get())
        sound->Play();
}

Routine SlotUnit::Lever_Animation()
{
    float elapsed = 0.0f;
    // The curve is sampled over elapsed time scaled to 0..1; at 0.3 seconds of 0.6 it is read at
    // 0.5.
    while (elapsed < Lever_Duration)
    {
        // Looked up anew each frame, since the lever may disappear while the routine waits.
        if (Game_Object* lever = Slot_Lever.Get())
            lever->Get_Transform().Set_Local_Euler_Angles(
                {LeverCurve.Evaluate(elapsed / Lever_Duration), 0.0f, 0.0f});
        co_await Wait_Next_Frame{};
        elapsed += Time::Delta_Time();
    }
}
