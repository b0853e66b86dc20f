#include "platform/ui/Layout_Group.h"

#include "platform/util/Std_Compat.h"
#include <cstdint>

#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"

namespace
{
// Sizes that would lay out the same: the same bits, or both zero whatever their sign.
bool Same_Size(float a, float b)
{
    return Std_Compat::Bit_Cast<uint32_t>(a) == Std_Compat::Bit_Cast<uint32_t>(b) || (a == 0.0f && b == 0.0f);
}
} // namespace

void Layout_Group::Reflect(Reflector& r)
{
    r.Field("Padding", &Layout_Group::Padding)
        .Field("Child_Alignment", &Layout_Group::Child_Alignment)
        .Field("Fit_Content", &Layout_Group::Fit_Content)
        .Method("Rebuild", &Layout_Group::Rebuild);
}

void Layout_Group::Awake()
{
    Rect_Transform::Require(Object());
}

void Layout_Group::On_Enable()
{
    Rebuild();
    Signature(m_Last_Signature);
}

void Layout_Group::Late_Update()
{
    Signature(m_Signature);
    if (Same_Signature(m_Signature, m_Last_Signature))
        return;
    Rebuild();
    Signature(m_Last_Signature);
}

bool Layout_Group::Same_Signature(const std::vector<Signature_Entry>& a,
                                  const std::vector<Signature_Entry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].child != b[i].child || !Same_Size(a[i].size.x, b[i].size.x) ||
            !Same_Size(a[i].size.y, b[i].size.y))
            return false;
    return true;
}

void Layout_Group::Signature(std::vector<Signature_Entry>& out)
{
    // Asked every frame: the own rectangle is placed once and each plain child inside it, as
    // the child's Size() would after placing the own rectangle again, unchanged.
    out.clear();
    Rect_Transform& own = Own_Rect();
    const Rect_Transform::Frame frame = own.Resolve();
    out.push_back({nullptr, frame.local_rect.Size()});
    const Game_Object& o = Object();
    for (size_t i = 0; i < o.Child_Count(); ++i)
    {
        Rect_Transform* rt = Laid_Out(*o.Child(i));
        if (!rt)
            continue;
        // The child's parent is this object, which has a rectangle: it is a root only if it
        // carries a canvas of its own.
        Vec2 size;
        bool canvas = false;
        if (!Own_Preferred_Size(*rt, size, &canvas))
            size = canvas ? rt->Size() : rt->Resolve_Under(frame).local_rect.Size();
        out.push_back({rt, size});
    }
}

Rect_Transform& Layout_Group::Own_Rect()
{
    return Rect_Transform::Require(Object());
}

Rect_Transform* Layout_Group::Laid_Out(Game_Object& child)
{
    if (!child.Active_Self() || child.Is_Destroy_Pending())
        return nullptr;
    return child.Get_Component<Rect_Transform>();
}

std::vector<Rect_Transform*> Layout_Group::Layout_Children() const
{
    std::vector<Rect_Transform*> out;
    const Game_Object& o = Object();
    for (size_t i = 0; i < o.Child_Count(); ++i)
        if (Rect_Transform* rt = Laid_Out(*o.Child(i)))
            out.push_back(rt);
    return out;
}

bool Layout_Group::Own_Preferred_Size(Rect_Transform& child, Vec2& size, bool* has_canvas)
{
    // One pass over the components: an enabled group wins over a text wherever it stands.
    const Game_Object& o = child.Object();
    Text* text = nullptr;
    for (size_t i = 0; i < o.Component_Count(); ++i)
    {
        Component* c = o.Component_At(i);
        if (Layout_Group* g = Component_As<Layout_Group>(c))
        {
            if (g->Enabled())
            {
                size = g->Preferred_Size();
                return true;
            }
        }
        else if (!text && (text = Component_As<Text>(c)))
            continue;
        else if (has_canvas && !*has_canvas)
            *has_canvas = Component_Is<Canvas>(c);
    }
    if (!text)
        return false;
    size = {text->Preferred_Width(), text->Preferred_Height()};
    return true;
}

Vec2 Layout_Group::Preferred_Size_Of(Rect_Transform& child)
{
    Vec2 size;
    return Own_Preferred_Size(child, size) ? size : child.Size();
}

void Layout_Group::Place(Rect_Transform& child, float x, float y, Vec2 size)
{
    child.Anchor_Min = child.Anchor_Max = {0.0f, 1.0f};
    child.Size_Delta = size;
    child.Set_Anchored_Position({x + child.Pivot.x * size.x, -(y + (1.0f - child.Pivot.y) * size.y)});
}
