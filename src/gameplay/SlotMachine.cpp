/*
 * Runs one play of a slot machine: feet entering its trigger zone open the panel, stopped wheels
 * report their icons, and the last report settles the win. Two paths run side by side. The trigger
 * callbacks and Fixed_Update decide when the panel opens and closes, while AddSlot counts the
 * stops and hands over to CheckWinning, which reads the icons back from the wheels and pays. The
 * flags for entering, leaving and having played are set here but not cleared, so each of these
 * happens once.
 */
#include "gameplay/SlotMachine.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/SlotMachineUI.h"
#include "gameplay/SlotUnit.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/audio/Audio_Source.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Particle_Effect.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"

STOMP_REFLECT_ENUM(ESlotIconType, HEART, SEVEN, CHERRY, BAR, NONE);

void SlotMachine::Reflect(Reflector& r)
{
    r.Field("Heart_Sprite", &SlotMachine::Heart_Sprite);
    r.Field("Seven_Sprite", &SlotMachine::Seven_Sprite);
    r.Field("Cherry_Sprite", &SlotMachine::Cherry_Sprite);
    r.Field("Bar_Sprite", &SlotMachine::Bar_Sprite);
    r.Field("None_Sprite", &SlotMachine::None_Sprite);
    r.Field("SlotUnitsList", &SlotMachine::SlotUnitsList);
    r.Field("Gold_Particle", &SlotMachine::Gold_Particle);
    r.Field("JackpotAudio_OnlyCoins", &SlotMachine::JackpotAudio_OnlyCoins);
    r.Field("JackpotAudio", &SlotMachine::JackpotAudio);
    r.Field("JackPot_win_Audio", &SlotMachine::JackPot_win_Audio);
    r.Field("IsAllSlotPlayed", &SlotMachine::IsAllSlotPlayed);
    r.Field("SlotUnitCounter", &SlotMachine::SlotUnitCounter);
    r.Field("MaxSlotUnitNum", &SlotMachine::MaxSlotUnitNum);
    r.Field("bPlayerEntredSlot", &SlotMachine::bPlayerEntredSlot);
    r.Field("bPlayerExitSlot", &SlotMachine::bPlayerExitSlot);
    r.Method("AddSlot", &SlotMachine::AddSlot);
    r.Method("CheckWinning", &SlotMachine::CheckWinning);
    // Queries and steps a script may call as well.
    r.Method("GetTypeByIndex", &SlotMachine::GetTypeByIndex);
    r.Method("GetIconByType", &SlotMachine::GetIconByType);
}
STOMP_REGISTER_COMPONENT(SlotMachine);

void SlotMachine::Start()
{
    Show_Panel(false);
    // StopSpinning on a wheel reports through its machine reference, so the wheels get it before
    // play.
    for (auto& unit : SlotUnitsList)
        if (unit)
            unit->SetSlotMachine(this);
    if (Game_Object* particle = Gold_Particle.Get(); particle && particle->Active_Self())
        particle->Set_Active(false);
}

// Matches the exact object name, so renaming either foot object stops the zone from noticing it.
bool SlotMachine::Is_Foot(const Collider& other)
{
    const std::string& name = other.Object().Name();
    return name == "R_Foot" || name == "L_Foot";
}

void SlotMachine::Show_Panel(bool show)
{
    if (GDG::UI_Control && GDG::UI_Control->Slot_Machine_UI)
        GDG::UI_Control->Slot_Machine_UI->Object().Set_Active(show);
}

void SlotMachine::On_Trigger_Enter(Collider& other)
{
    if (!Is_Foot(other))
        return;
    // Touching the zone again proves that a lifted foot landed inside, so its pending exit is
    // dropped, along with entries whose collider is gone. This has to come before the check below,
    // which returns on each later step inside.
    std::erase_if(Lifted_Feet, [&other](const Lifted_Foot& f) { return f.Foot.Get() == &other || !f.Foot; });
    if (bPlayerEntredSlot)
        return;
    bPlayerEntredSlot = true;
    Show_Panel(true);
}

void SlotMachine::On_Trigger_Exit(Collider& other)
{
    if (bPlayerExitSlot || !bPlayerEntredSlot || !Is_Foot(other))
        return;
    // A collider that is still enabled really moved out, so the exit counts at once. A disabled
    // one only waits in the list for Fixed_Update to judge.
    if (!other.Is_Active_And_Enabled())
    {
        Lifted_Feet.push_back({Ref<Collider>(&other), 0});
        return;
    }
    Foot_Left();
}

void SlotMachine::Fixed_Update()
{
    // Down for a whole physics step without touching the zone again: it landed outside.
    for (auto& lifted : Lifted_Feet)
        if (lifted.Foot && lifted.Foot->Is_Active_And_Enabled() && ++lifted.Steps_Down >= 2)
        {
            Foot_Left();
            // Foot_Left has just emptied the list this loop walks, so the loop must not go on.
            return;
        }
}

// One foot outside is enough, even if the other is still in the zone. Setting the exit flag also
// keeps On_Trigger_Exit from queuing feet again.
void SlotMachine::Foot_Left()
{
    Lifted_Feet.clear();
    bPlayerExitSlot = true;
    Show_Panel(false);
}

ESlotIconType SlotMachine::GetTypeByIndex(int index)
{
    // The cast needs the enum values to match the wheels' icon indexes; an index such as -1 or 4
    // becomes NONE.
    return index >= 0 && index <= 3 ? ESlotIconType(index) : ESlotIconType::NONE;
}

std::string SlotMachine::GetIconByType(ESlotIconType type) const
{
    switch (type)
    {
    case ESlotIconType::HEART:
        return Heart_Sprite;
    case ESlotIconType::SEVEN:
        return Seven_Sprite;
    case ESlotIconType::CHERRY:
        return Cherry_Sprite;
    case ESlotIconType::BAR:
        return Bar_Sprite;
    case ESlotIconType::NONE:
        break;
    }
    return None_Sprite;
}

int SlotMachine::Payout(ESlotIconType type)
{
    switch (type)
    {
    case ESlotIconType::HEART:
        return 100;
    case ESlotIconType::CHERRY:
        return 500;
    case ESlotIconType::SEVEN:
        return 1000;
    default:
        return 0;
    }
}

void SlotMachine::AddSlot(int icon_index)
{
    if (IsAllSlotPlayed)
        return;
    // The counter serves as the panel slot before it is raised, so icons fill in the order of
    // stopping: the first wheel stopped takes slot 0, whichever wheel it is.
    if (GDG::UI_Control && GDG::UI_Control->Slot_Machine_UI)
        GDG::UI_Control->Slot_Machine_UI->UpdateUI(SlotUnitCounter,
                                                   GetIconByType(GetTypeByIndex(icon_index)));
    SlotUnitCounter += 1;
    if (SlotUnitCounter >= MaxSlotUnitNum)
    {
        // With a maximum of 3, the third call gets here. The wheel stores its icon index before
        // calling AddSlot, so the check already sees the last result.
        CheckWinning();
        IsAllSlotPlayed = true;
    }
}

void SlotMachine::CheckWinning()
{
    Log::Info("SlotMachine > CheckWinning");
    if (SlotUnitsList.size() < 3 || !SlotUnitsList[0] || !SlotUnitsList[1] || !SlotUnitsList[2])
        return;
    const int first = SlotUnitsList[0]->GetSlotIconIndex();
    // Raw indexes are compared: 1, 1, 1 goes on, while 1, 1, 2 ends without a payout.
    if (SlotUnitsList[1]->GetSlotIconIndex() != first || SlotUnitsList[2]->GetSlotIconIndex() != first)
        return;
    const ESlotIconType type = GetTypeByIndex(first);
    if (type == ESlotIconType::BAR)
        return;
    Log::Info(std::string("SlotMachine > CheckWinning: we have a winner = ") +
              Type_Of<ESlotIconType>()->Enum_Name(int(type)));
    const int amount = Payout(type);
    if (amount > 0)
    {
        // The clip has to be chosen before the Play call further down; sevens get their own, other
        // paying symbols share one.
        if (Audio_Source* source = JackPot_win_Audio.Get())
            source->Clip = type == ESlotIconType::SEVEN ? JackpotAudio : JackpotAudio_OnlyCoins;
        if (Game_Object* particle = Gold_Particle.Get(); particle && !particle->Active_Self())
        {
            particle->Set_Active(true);
            if (auto* effect = particle->Get_Component<Particle_Effect>())
                effect->Play();
        }
    }
    if (Audio_Source* source = JackPot_win_Audio.Get())
        source->Play();
    if (GDG::Game_Control)
        GDG::Game_Control->Earn_Coins(amount, true);
    // The missions are told the same amount that was earned, so three hearts count as 100 in both
    // places.
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Gold_Collected(amount);
}
