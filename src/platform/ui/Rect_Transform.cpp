/*
 * Works out where an interface element lies by resolving its chain of parents from the root down,
 * each step yielding an origin, a scale and a pivot-relative rectangle. Frames are not cached:
 * size and screen queries resolve the chain again and rewrite the Transforms along it. Position
 * flows both ways, since a Transform moved after the last layout has its shift added to the
 * anchored position before the new place is written.
 */
#include "platform/ui/Rect_Transform.h"

#include <algorithm>

#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

STOMP_REGISTER_COMPONENT(Rect_Transform);

void Rect_Transform::Reflect(Reflector& r)
{
    r.Field("Anchor_Min", &Rect_Transform::Anchor_Min)
        .Field("Anchor_Max", &Rect_Transform::Anchor_Max)
        .Field("Pivot", &Rect_Transform::Pivot)
        .Field("Anchored_Position", &Rect_Transform::m_Anchored_Position)
        .Field("Size_Delta", &Rect_Transform::Size_Delta);
}

Rect_Transform& Rect_Transform::Require(Game_Object& object)
{
    if (auto* rt = object.Get_Component<Rect_Transform>())
        return *rt;
    return *object.Add_Component<Rect_Transform>();
}

Vec2 Rect_Transform::Get_Anchored_Position()
{
    Resolve();
    return m_Anchored_Position;
}

void Rect_Transform::Set_Anchored_Position(Vec2 p)
{
    Resolve(); // take in any Transform move first, so it is not added on top of p later
    m_Anchored_Position = p;
    Resolve(); // and show the new place in the Transform at once
}

bool Rect_Transform::Is_Root() const
{
    return Object().Get_Component<Canvas>() || !Parent_Rect();
}

Rect_Transform* Rect_Transform::Parent_Rect() const
{
    Game_Object* p = Object().Parent();
    return p ? p->Get_Component<Rect_Transform>() : nullptr;
}

Canvas* Rect_Transform::Get_Canvas() const
{
    return Object().Get_Component_In_Parent<Canvas>();
}

Rect_Transform::Frame Rect_Transform::Resolve()
{
    // Is_Root and Parent_Rect in one pass: every element's placement resolves its parents'.
    Canvas* canvas = Object().Get_Component<Canvas>();
    Rect_Transform* parent = canvas ? nullptr : Parent_Rect();
    if (!parent)
    {
        Transform& t = Get_Transform();
        Vec3 local = t.Local_Position();
        Frame f;
        // A root ignores its own anchors and Size_Delta. On a 1080 x 1920 screen with k = 2 it is
        // 540 x 960 units, centred on pixel (540, 960).
        float k = canvas ? canvas->Screen_Scale_Factor() : 1.0f;
        Vec2 size = Screen::Size() / k;
        f.origin = Screen::Size() * 0.5f;
        f.scale = {k, k};
        f.local_rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
        t.Set_Local_Position({f.origin.x, f.origin.y, local.z});
        t.Set_Local_Scale({k, k, 1.0f});
        m_Written = false; // a root's Transform says nothing about its anchored position
        return f;
    }

    return Resolve_Under(parent->Resolve());
}

// The frame must be that of the element's real parent, because the result is written into this
// Transform as an offset from that parent's pivot.
Rect_Transform::Frame Rect_Transform::Resolve_Under(const Frame& parent)
{
    Transform& t = Get_Transform();
    Vec3 local = t.Local_Position();
    Frame f;
    Vec2 p_min = parent.local_rect.Min();
    Vec2 p_size = parent.local_rect.Size();
    Vec2 a_min{p_min.x + p_size.x * Anchor_Min.x, p_min.y + p_size.y * Anchor_Min.y};
    Vec2 a_max{p_min.x + p_size.x * Anchor_Max.x, p_min.y + p_size.y * Anchor_Max.y};
    // Stretched example: a parent 400 wide with anchors 0 and 1 spans 400, and a Size_Delta of -20
    // makes the element 380 wide.
    Vec2 size = a_max - a_min + Size_Delta;

    // If the last layout wrote x = 50 and a tween has since set 65, the anchored position gains
    // 15. This must come before pivot_pos is computed, or the move would be overwritten. On the
    // first layout nothing has been written yet, so the Transform's starting place is not taken
    // for a move.
    if (m_Written)
        m_Anchored_Position += Vec2{local.x, local.y} - m_Written_Position;
    Vec2 pivot_pos{a_min.x + (a_max.x - a_min.x) * Pivot.x + m_Anchored_Position.x,
                   a_min.y + (a_max.y - a_min.y) * Pivot.y + m_Anchored_Position.y};
    t.Set_Local_Position({pivot_pos.x, pivot_pos.y, local.z});
    m_Written_Position = pivot_pos;
    m_Written = true;

    Vec3 s = t.Local_Scale();
    // The origin uses the parent's scale only; the element's own scale goes into f.scale, so
    // scaling leaves its pivot in place.
    f.origin = parent.origin + Vec2{parent.scale.x * pivot_pos.x, parent.scale.y * pivot_pos.y};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    f.local_rect = Rect(-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y);
    return f;
}

Rect Rect_Transform::Local_Rect()
{
    return Resolve().local_rect;
}

void Rect_Transform::Set_Size_With_Current_Anchors(int axis, float size)
{
    // Size is the anchor span plus Size_Delta, so adding the difference is enough: going from 380
    // to 300 turns a Size_Delta of -20 into -100. A root's size comes from the screen and does not
    // respond.
    float current = axis == 0 ? Size().x : Size().y;
    (axis == 0 ? Size_Delta.x : Size_Delta.y) += size - current;
}

Rect Rect_Transform::Screen_Rect()
{
    Frame f = Resolve();
    Vec2 a = f.origin + Vec2{f.scale.x * f.local_rect.Min().x, f.scale.y * f.local_rect.Min().y};
    Vec2 b = f.origin + Vec2{f.scale.x * f.local_rect.Max().x, f.scale.y * f.local_rect.Max().y};
    // A negative scale mirrors the element; the rectangle stays well-formed.
    return Rect::From_Min_Max({std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vec2 Rect_Transform::Screen_Pivot()
{
    return Resolve().origin;
}

Vec2 Rect_Transform::Screen_Scale()
{
    return Resolve().scale;
}

Vec2 Rect_Transform::Parent_Screen_Scale()
{
    Rect_Transform* parent = Is_Root() ? nullptr : Parent_Rect();
    return parent ? parent->Screen_Scale() : Vec2{1.0f, 1.0f};
}

Vec2 Rect_Transform::Local_To_Screen(Vec2 local_point)
{
    Frame f = Resolve();
    return f.origin + Vec2{f.scale.x * local_point.x, f.scale.y * local_point.y};
}

void Rect_Transform::Set_Screen_Position(Vec2 screen_point)
{
    Move_By_Screen_Delta(screen_point - Screen_Pivot());
}

void Rect_Transform::Move_By_Screen_Delta(Vec2 delta)
{
    if (Is_Root())
        return; // the root always covers the screen
    // Anchored positions are in the parent's units, so its scale converts the pixels: 30 pixels at
    // scale 1.5 move the element 20 units. An axis with zero scale stays put instead of dividing
    // by zero.
    Vec2 k = Parent_Screen_Scale();
    Vec2 p = Get_Anchored_Position();
    Set_Anchored_Position(
        {p.x + (k.x != 0.0f ? delta.x / k.x : 0.0f), p.y + (k.y != 0.0f ? delta.y / k.y : 0.0f)});
}
