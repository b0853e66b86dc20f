#include "gameplay/Foot_Trigger.h"

#include <cmath>
#include <vector>

#include "core/GDG.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Stomp_Airport_Trigger.h"
#include "gameplay/Stomp_Shop_Trigger.h"
#include "gameplay/Ticket_Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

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

// Whether a walk of the active objects from root reaches o.
bool In_Active_Part_Of(const Game_Object& o, const Game_Object& root)
{
    for (const Game_Object* at = &o; at; at = at->Parent())
    {
        if (!at->Active_Self())
            return false;
        if (at == &root)
            return true;
    }
    return false;
}

struct Nearest_Block
{
    Finish_Block* block = nullptr; // null when none lies within 100
    int count = 0;                 // blocks at its distance
    bool unsure = false;           // a block not attached or already destroyed was met
};

// The first nearest block in depth to z; given a root, only blocks in its active part count.
Nearest_Block Find_Nearest(const std::vector<Finish_Block*>& blocks, float z, const Game_Object* root)
{
    Nearest_Block nearest;
    float best = 100.0f;
    for (Finish_Block* block : blocks)
    {
        if (root)
        {
            if (!block->Is_Attached() || block->Is_Destroyed())
            {
                nearest.unsure = true;
                return nearest;
            }
            if (!In_Active_Part_Of(block->Object(), *root))
                continue;
        }
        const float d = std::fabs(block->Get_Transform().Position().z - z);
        if (d < best)
        {
            best = d;
            nearest.block = block;
            nearest.count = 1;
        }
        else if (d == best && nearest.block)
            ++nearest.count;
    }
    return nearest;
}
} // namespace

void Foot_Trigger::Reflect(Reflector& r)
{
    r.Field("Trigger", &Foot_Trigger::Trigger);
    // Queries and steps a script may call as well.
    r.Method("Activate", &Foot_Trigger::Activate);
    r.Method("Deactivate", &Foot_Trigger::Deactivate);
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
    if (!GDG::Level_Control)
        return touched;
    const Game_Object& level = GDG::Level_Control->Object();
    if (!level.Active_In_Hierarchy())
        return touched; // a level switched off has no blocks to walk
    const float z = Get_Transform().Position().z;
    // The level's blocks are found among all blocks by their parents, which costs far less than
    // walking the level. Only the walk knows the level's order, which decides between blocks
    // at the same distance: such a tie, or a block half made or half gone, is left to it.
    Nearest_Block nearest = Find_Nearest(Finish_Block::All(), z, &level);
    if (nearest.unsure || nearest.count > 1)
        nearest = Find_Nearest(GDG::Level_Control->Get_Finish_Blocks(), z, nullptr);
    return nearest.block ? *nearest.block : touched;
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
