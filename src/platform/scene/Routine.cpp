/*
 * Logs what a routine throws, and lets one routine await another by starting it on its own and
 * polling its status.
 */
#include "platform/scene/Routine.h"

#include <exception>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

void Routine::promise_type::unhandled_exception()
{
    // A routine that throws ends; the game goes on.
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    }
    catch (...)
    {
        Log::Error("Routine ended by an unknown exception");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child_routine)
{
    Routine_Handle h = Engine::Get().Start_Routine(std::move(child_routine), owner, owner_component);
    child = h;
    wait = Wait::Until;
    // Captures the shared status, not the child itself; a null status counts as finished, so the
    // parent goes on.
    until = [status = h.Status()] { return !status || status->finished; };
    return {};
}
