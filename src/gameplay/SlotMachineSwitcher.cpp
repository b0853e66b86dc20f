/*
 * Swaps two groups of objects: one call activates the slot machine's parent and deactivates the
 * other, or the reverse.
 */
#include "gameplay/SlotMachineSwitcher.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void SlotMachineSwitcher::Reflect(Reflector& r)
{
    r.Field("SlotMachineParent", &SlotMachineSwitcher::SlotMachineParent);
    r.Field("LDElementsParent", &SlotMachineSwitcher::LDElementsParent);
    r.Field("bShowSlotMachine", &SlotMachineSwitcher::bShowSlotMachine);
    r.Method("SetSlotMachineVisibility", &SlotMachineSwitcher::SetSlotMachineVisibility);
}
STOMP_REGISTER_COMPONENT(SlotMachineSwitcher);

void SlotMachineSwitcher::SetSlotMachineVisibility(bool visible)
{
    // Either parent may be unbound; it is then skipped and the other one is still switched.
    if (SlotMachineParent)
        SlotMachineParent->Set_Active(visible);
    if (LDElementsParent)
        LDElementsParent->Set_Active(!visible);
}
