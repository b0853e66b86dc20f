#include "gameplay/Foot_Trigger.h"

#include <cmath>

#include "core/GDG.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Stomp_Airport_Trigger.h"
#include "gameplay/Stomp_Shop_Trigger.h"
#include "gameplay/Ticket_Object.h"
#include "platform/physics/Collider.h"

STOMP_REGISTER_COMPONENT(Foot_Trigger);

namespace
{
// Removed this frame (a failed object on a revive): gone for the feet already.
bool Being_Removed(const Game_Object& o)
{
    for (const Game_Object* at = &o; at; at = at->Parent())
        if (at->Is_Destroy_Pending())
            return true;
    return false;
}
} // namespace

void Foot_Trigger::Reflect(Reflector& r)
{
    r.Field("Trigger", &Foot_Trigger::Trigger);
}

void Foot_Trigger::Activate()
{
    if (Trigger)
        Trigger->Set_Enabled(true);
}

void Foot_Trigger::Deactivate()
{
    if (Trigger)
        Trigger->Set_Enabled(false);
}

void Foot_Trigger::On_Trigger_Enter(Collider& other)
{
    // One body can be several things at once; each kind found is handled, in this order.
    Game_Object& body = other.Object();
    if (Being_Removed(body))
        return;
    if (auto* crush = body.Get_Component_In_Parent<Crush_Object>())
        crush->Crush();
    if (auto* block = body.Get_Component_In_Parent<Finish_Block>())
        Finish_Block_Touched(*block);
    if (auto* shop = body.Get_Component_In_Parent<Stomp_Shop_Trigger>())
        shop->Stepped_On();
    if (auto* airport = body.Get_Component_In_Parent<Stomp_Airport_Trigger>())
        airport->Stepped_On();
    if (auto* ticket = body.Get_Component_In_Parent<Ticket_Object>())
        ticket->Crush();
}

Finish_Block& Foot_Trigger::Nearest_Finish_Block(Finish_Block& touched) const
{
    Finish_Block* chosen = &touched;
    if (!GDG::Level_Control)
        return *chosen;
    const float z = Get_Transform().Position().z;
    float best = 100.0f;
    for (Finish_Block* block : GDG::Level_Control->Get_Finish_Blocks())
    {
        const float d = std::fabs(block->Get_Transform().Position().z - z);
        if (d < best)
        {
            best = d;
            chosen = block;
        }
    }
    return *chosen;
}

void Foot_Trigger::Finish_Block_Touched(Finish_Block& touched)
{
    // A foot can land across two blocks: the one under the foot's depth sets the multiplier,
    // the touched one whether the level ends now.
    Finish_Block& chosen = Nearest_Finish_Block(touched);
    chosen.Stepped_On();
    if (GDG::Player_Control)
        GDG::Player_Control->Finish_Reached(chosen.Multiply, touched.Finish_On_Step);
}
