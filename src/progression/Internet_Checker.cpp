/*
 * Runs a connection check that renews itself: Start sends the first request, and On_Answer records
 * the result, switches the blocker and schedules the next Check_Connection. Start sends nothing
 * unless Set_Enabled_For_Run(true) came before it and an address is known.
 */
#include "progression/Internet_Checker.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Main_Game_Control.h"
#include "platform/external/Web_Request.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"

namespace
{
bool s_Enabled_For_Run = false;
}

void Internet_Checker::Set_Enabled_For_Run(bool enabled)
{
    s_Enabled_For_Run = enabled;
}

bool Internet_Checker::Is_Enabled_For_Run()
{
    return s_Enabled_For_Run;
}

void Internet_Checker::Reflect(Reflector& r)
{
    r.Field("Screen_Blocker", &Internet_Checker::Screen_Blocker);
    r.Field("Check_Url", &Internet_Checker::Check_Url);
    r.Field("Has_Answer", &Internet_Checker::Has_Answer);
    r.Field("Is_Online", &Internet_Checker::Is_Online);
    r.Method("Check_Connection", &Internet_Checker::Check_Connection);
}
STOMP_REGISTER_COMPONENT(Internet_Checker);

void Internet_Checker::Start()
{
    if (!s_Enabled_For_Run)
        return;
    if (Check_Url.empty())
        Check_Url = Content_Settings::Current().Connectivity_Check_Url;
    if (Check_Url.empty())
    {
        Log::Warning(
            "Internet_Checker: no connectivity check address in the content settings; the check is off");
        return;
    }
    Check_Connection();
}

void Internet_Checker::Check_Connection()
{
    // A call made while a request is pending is dropped; that request's answer schedules the next
    // check.
    if (In_Flight)
        return;
    In_Flight = true;
    // The answer can arrive after this component is gone, so the callback tests a Ref instead of
    // using a raw this.
    Ref<Internet_Checker> self(this);
    Web_Request::Get(Check_Url,
                     [self](const Web_Request::Result& result)
                     {
                         if (auto* checker = self.Get())
                             checker->On_Answer(result.Ok);
                     });
}

void Internet_Checker::On_Answer(bool connected)
{
    In_Flight = false;
    // Logs the first answer, then only changes: online, online, offline gives two lines.
    if (!Has_Answer || connected != Is_Online)
        Log::Info(connected ? "Internet_Checker: online" : "Internet_Checker: offline");
    Has_Answer = true;
    Is_Online = connected;
    if (Game_Object* blocker = Screen_Blocker.Get())
        blocker->Set_Active(!connected);
    // The period counts from the answer, not from the request; without an MGC no further check is
    // scheduled.
    if (auto* mgc = GDG::MGC.Get())
        mgc->Call_Delay(GDG_Utils::While_Alive(this, &Internet_Checker::Check_Connection),
                        connected ? Online_Period : Offline_Period);
}
