#include "gameplay/SlotMachineUI.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(SlotMachineUI);
