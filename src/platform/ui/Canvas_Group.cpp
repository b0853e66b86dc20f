#include "platform/ui/Canvas_Group.h"

#include <algorithm>

#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Canvas_Group);

namespace
{
// Calls fn for each enabled group from the object upwards until one ignores its parents, or
// until fn returns false (the answer is known).
template <class Fn> void For_Each_Group(const Game_Object& object, Fn&& fn)
{
    for (const Game_Object* o = &object; o; o = o->Parent())
    {
        bool stop = false;
        // Asked for every button and graphic each frame: no list is made per parent.
        for (size_t i = 0; i < o->Component_Count(); ++i)
        {
            Canvas_Group* g = Component_As<Canvas_Group>(o->Component_At(i));
            if (!g || !g->Enabled())
                continue;
            if (!fn(*g))
                return;
            stop = stop || g->Ignore_Parent_Groups;
        }
        if (stop)
            return;
    }
}
} // namespace

void Canvas_Group::Reflect(Reflector& r)
{
    r.Field("Alpha", &Canvas_Group::m_Alpha)
        .Field("Interactable", &Canvas_Group::Interactable)
        .Field("Blocks_Raycasts", &Canvas_Group::Blocks_Raycasts)
        .Field("Ignore_Parent_Groups", &Canvas_Group::Ignore_Parent_Groups);
}

void Canvas_Group::Set_Alpha(float alpha)
{
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float Canvas_Group::Group_Alpha(const Game_Object& object)
{
    float alpha = 1.0f;
    For_Each_Group(object,
                   [&](Canvas_Group& g)
                   {
                       alpha *= std::clamp(g.m_Alpha, 0.0f, 1.0f);
                       return true;
                   });
    return alpha;
}

bool Canvas_Group::Group_Blocks_Raycasts(const Game_Object& object)
{
    bool blocks = true;
    For_Each_Group(object,
                   [&](Canvas_Group& g)
                   {
                       blocks = g.Blocks_Raycasts;
                       return blocks;
                   });
    return blocks;
}

bool Canvas_Group::Group_Interactable(const Game_Object& object)
{
    bool interactable = true;
    For_Each_Group(object,
                   [&](Canvas_Group& g)
                   {
                       interactable = g.Interactable;
                       return interactable;
                   });
    return interactable;
}
