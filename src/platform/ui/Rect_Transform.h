#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

class Canvas;

// Places a user-interface element inside its parent's rectangle (or the whole screen for the
// root of a tree, the object that carries the Canvas).
//
// Anchors are fractions of the parent rectangle; Size_Delta is the size beyond the anchors'
// span; the pivot is the point of the element that sits at Anchored_Position from the anchor
// reference point. Units are canvas units (the reference resolution); screen rectangles are
// pixels, origin bottom-left, y up.
//
// The object's Transform mirrors the layout: its local x and y are the pivot's offset from
// the parent's pivot, and the canvas root sits at the screen centre scaled by the canvas scale,
// so world positions of interface objects are screen pixels. Moving the Transform (a tween, a
// world-position set) moves Anchored_Position by the same amount. Local scale scales the
// element and its children about the pivot (pop and window-open tweens). Rotation is not
// applied to rectangles.
class Rect_Transform : public Component
{
public:
    Vec2 Anchor_Min{0.5f, 0.5f};
    Vec2 Anchor_Max{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 Size_Delta{100.0f, 100.0f};

    static void Reflect(Reflector& r);

    // The object's Rect_Transform, added if it has none (widgets need one to be placed).
    static Rect_Transform& Require(Game_Object& object);

    Vec2 Get_Anchored_Position();
    void Set_Anchored_Position(Vec2 p);

    // Root of a tree: the object has a Canvas, or its parent has no Rect_Transform.
    bool Is_Root() const;
    Rect_Transform* Parent_Rect() const;
    // The nearest Canvas on this object or above.
    Canvas* Get_Canvas() const;

    // In own units, relative to the pivot.
    Rect Local_Rect();
    Vec2 Size() { return Local_Rect().Size(); }
    // Keeps the anchors and changes Size_Delta so the size on that axis (0 x, 1 y) becomes size.
    void Set_Size_With_Current_Anchors(int axis, float size);

    // Pixels, scales of this element and its parents included.
    Rect Screen_Rect();
    bool Contains(Vec2 screen_point) { return Screen_Rect().Contains(screen_point); }
    Vec2 Screen_Pivot();
    // Pixels per own unit on each axis.
    Vec2 Screen_Scale();
    Vec2 Local_To_Screen(Vec2 local_point);
    // Moves the pivot to a screen point, or by a screen offset.
    void Set_Screen_Position(Vec2 screen_point);
    void Move_By_Screen_Delta(Vec2 delta);

private:
    friend class Layout_Group; // places many children inside one rectangle resolved once

    // Own local (pivot-relative) units to screen pixels: screen = origin + scale * local.
    struct Frame
    {
        Vec2 origin;
        Vec2 scale{1.0f, 1.0f};
        Rect local_rect;
    };
    Frame Resolve();
    // Resolve for an element that is not a root, its parent already resolved to parent.
    Frame Resolve_Under(const Frame& parent);
    Vec2 Parent_Screen_Scale();

    Vec2 m_Anchored_Position{};
    // What the last layout wrote into the Transform, to notice moves made through it.
    Vec2 m_Written_Position{};
    bool m_Written = false;
};
