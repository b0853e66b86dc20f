#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Shows a level's slot machine or, in its place, the level's own elements.
class SlotMachineSwitcher : public Component
{
public:
    Ref<Game_Object> SlotMachineParent;
    Ref<Game_Object> LDElementsParent;
    bool bShowSlotMachine = false;

    static void Reflect(Reflector& r);

    void SetSlotMachineVisibility(bool visible);
};
