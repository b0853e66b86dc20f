#include "platform/ui/Canvas_Group.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Game_Object.h"
#include "platform/util/Instance_List.h"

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

template <class Says_No> bool Any_Group_Says_No_By_Walk(const Game_Object& object, Says_No says_no)
{
    bool no = false;
    For_Each_Group(object,
                   [&](Canvas_Group& g)
                   {
                       no = says_no(g);
                       return !no;
                   });
    return no;
}

// Whether an enabled group on the object or above it says no, up to and including the first
// level with a group that ignores its parents. Buttons ask this every frame, while only a
// few groups exist: matching the few groups against each parent costs less than looking
// through every parent's components. The order of the groups does not matter to the answer.
template <class Says_No> bool Any_Group_Says_No(const Game_Object& object, Says_No says_no)
{
    // Every group that exists, attached or not.
    const std::vector<Canvas_Group*>& all = Instance_List<Canvas_Group>::All();
    if (all.empty())
        return false;
    constexpr size_t k_Few = 8;
    const size_t n = all.size();
    bool few = n <= k_Few;
    // One that is on its way out may still sit on its object; the walk over the components
    // answers for it.
    const Game_Object* owner[k_Few];
    for (size_t i = 0; few && i < n; ++i)
    {
        few = !all[i]->Is_Destroyed();
        if (few)
            owner[i] = all[i]->Is_Attached() ? &all[i]->Object() : nullptr;
    }
    if (!few)
        return Any_Group_Says_No_By_Walk(object, says_no);
    for (const Game_Object* o = &object; o; o = o->Parent())
    {
        bool stop = false;
        for (size_t i = 0; i < n; ++i)
        {
            Canvas_Group* g = all[i];
            if (owner[i] != o || !g->Enabled())
                continue;
            if (says_no(*g))
                return true;
            stop = stop || g->Ignore_Parent_Groups;
        }
        if (stop)
            return false;
    }
    return false;
}
} // namespace

Canvas_Group::Canvas_Group()
{
    Instance_List<Canvas_Group>::Add(this);
}

Canvas_Group::~Canvas_Group()
{
    Instance_List<Canvas_Group>::Remove(this);
}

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

namespace
{
bool Blocks_No_Raycasts(const Canvas_Group& g)
{
    return !g.Blocks_Raycasts;
}
bool Not_Interactable(const Canvas_Group& g)
{
    return !g.Interactable;
}
} // namespace

bool Canvas_Group::Group_Blocks_Raycasts(const Game_Object& object)
{
    return !Any_Group_Says_No(object, Blocks_No_Raycasts);
}

bool Canvas_Group::Group_Interactable(const Game_Object& object)
{
    return !Any_Group_Says_No(object, Not_Interactable);
}

bool Canvas_Group::Group_Blocks_Raycasts_By_Walk(const Game_Object& object)
{
    return !Any_Group_Says_No_By_Walk(object, Blocks_No_Raycasts);
}

bool Canvas_Group::Group_Interactable_By_Walk(const Game_Object& object)
{
    return !Any_Group_Says_No_By_Walk(object, Not_Interactable);
}
