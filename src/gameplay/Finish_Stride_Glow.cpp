/*
 * Each late update works out the depth the stride reaches, picks the first finish block whose
 * bounds contain it and lays the glow on that block's top. Refresh does the whole job and can be
 * called by itself. It takes fresh bounds every time, but has Gather_Blocks rebuild the list of
 * blocks and colliders only when the scene's structure version has moved on.
 */
#include "gameplay/Finish_Stride_Glow.h"

#include <cmath>

#include "gameplay/Character_Control.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Landing_Marker.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Finish_Stride_Glow);

namespace
{
constexpr float k_Lift = 0.004f;     // above the slab, below its label
constexpr float k_Path_Half = 0.15f; // a block counts where it lies across the walk
constexpr float k_Inset = 0.96f;     // the glow stays inside the slab's edges
} // namespace

void Finish_Stride_Glow::Reflect(Reflector& r)
{
    r.Field("Character_Control", &Finish_Stride_Glow::Character_Control)
        .Field("Landing_Marker", &Finish_Stride_Glow::Landing_Marker)
        .Field("Glow", &Finish_Stride_Glow::Glow)
        .Field("Target", &Finish_Stride_Glow::Target)
        .Field("Reach_Z", &Finish_Stride_Glow::Reach_Z)
        .Method("Refresh", &Finish_Stride_Glow::Refresh);
}

void Finish_Stride_Glow::Late_Update()
{
    Refresh();
}

void Finish_Stride_Glow::Gather_Blocks()
{
    m_Blocks.clear();
    for (Finish_Block* block : Finish_Block::All())
    {
        if (!block->Object().Active_In_Hierarchy())
            continue;
        std::vector<Collider*> colliders = block->Object().Get_Components_In_Children<Collider>(false);
        // A block without colliders has no bounds to test, so it never enters the list.
        if (!colliders.empty())
            m_Blocks.push_back({block, std::move(colliders)});
    }
    // Remembers which structure the list was built from; Refresh rebuilds once the two versions
    // differ.
    m_Blocks_Version = Game_Object::Structure_Version();
    m_Blocks_Gathered = true;
}

void Finish_Stride_Glow::Refresh()
{
    // Cleared first, so a missing foot or a ragdoll ends with no target and a hidden glow. Reach_Z
    // keeps its last value in that case.
    Target = nullptr;
    const ::Character_Control* cc = Character_Control.Get();
    Game_Object* foot = cc ? cc->Selected_Foot() : nullptr;
    const ::Landing_Marker* marker = Landing_Marker.Get();
    Finish_Block* found = nullptr;
    Bounds found_bounds{};
    if (foot && !cc->Ragdoll)
    {
        const Vec3 p = foot->Get_Transform().Position();
        // Carried: where it would land now. Between strides the foot in front stands, and the
        // next stride reaches at most its longest from there.
        Reach_Z = marker && marker->Shown ? marker->Landing_Point.z : p.z + cc->Foot_Max_Forward;
        // With no marker shown the walk is taken to run along x = 0. A foot at z 10 with a
        // Foot_Max_Forward of 3 then tests the point x 0, z 13.
        const float x = marker && marker->Shown ? marker->Landing_Point.x : 0.0f;
        if (!m_Blocks_Gathered || m_Blocks_Version != Game_Object::Structure_Version())
            Gather_Blocks();
        for (const Block_Colliders& entry : m_Blocks)
        {
            Bounds b{};
            if (!Collider::Bounds_Of(entry.colliders, b))
                continue;
            // Depth must lie inside the bounds, both ends included, while x has k_Path_Half to
            // spare: a block from x 0.1 to 1.1 still counts at x 0. Where two blocks share an
            // edge, the earlier one in the list wins.
            if (Reach_Z >= b.Min.z && Reach_Z <= b.Max.z && x >= b.Min.x - k_Path_Half &&
                x <= b.Max.x + k_Path_Half)
            {
                found = entry.block;
                found_bounds = b;
                break;
            }
        }
    }
    Target = found;
    Renderer* glow = Glow.Get();
    if (!glow)
        return;
    Game_Object& o = glow->Object();
    if (!found)
    {
        o.Set_Active(false);
        return;
    }
    const Vec3 centre = (found_bounds.Min + found_bounds.Max) * 0.5f;
    const Vec3 size = found_bounds.Max - found_bounds.Min;
    o.Set_Active(true);
    o.Get_Transform().Set_Position({centre.x, found_bounds.Max.y + k_Lift, centre.z});
    // Bounds 2 wide and 1 deep give a scale of 1.92 by 0.96. The 0.01 floor keeps a very thin
    // block from flattening the glow to nothing.
    o.Get_Transform().Set_Local_Scale(
        {std::max(size.x * k_Inset, 0.01f), 0.004f, std::max(size.z * k_Inset, 0.01f)});
}
