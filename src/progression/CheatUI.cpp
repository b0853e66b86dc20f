/*
 * Logs one line and destroys its own object on waking.
 */
#include "progression/CheatUI.h"

#include "platform/reflect/Reflection.h"
#include "platform/util/Log.h"

STOMP_REGISTER_COMPONENT(CheatUI);

void CheatUI::Awake()
{
    Log::Info("CheatUI > Chect ui is not enabled");
    Destroy(&Object());
}
