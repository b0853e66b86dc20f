#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect_Offset.h"
#include "platform/ui/Text_Anchor.h"

class Rect_Transform;

// Base of the groups that place their children in order. Children that are inactive or have
// no Rect_Transform take no place. A layout rebuilds when it is enabled, when asked, and after
// a frame in which its children, their sizes or its own size changed. It owns its children's
// anchors (top-left), positions and, where it controls them, sizes.
class Layout_Group : public Component
{
public:
    Rect_Offset Padding;
    Text_Anchor Child_Alignment = Text_Anchor::Upper_Left;
    // Resize this element to its content (a scroll list's content grows with its items).
    bool Fit_Content = false;

    static void Reflect(Reflector& r);
    void Awake() override;
    void On_Enable() override;
    void Late_Update() override;

    virtual void Rebuild() = 0;
    // Size the content needs, padding included, in canvas units.
    virtual Vec2 Preferred_Size() = 0;

protected:
    std::vector<Rect_Transform*> Layout_Children() const;
    // A child's own preferred size: a nested group's, a text's, otherwise its current size.
    static Vec2 Preferred_Size_Of(Rect_Transform& child);
    // Puts the child's top-left corner at (x, y) below-right of this element's top-left corner.
    void Place(Rect_Transform& child, float x, float y, Vec2 size);
    Rect_Transform& Own_Rect();

private:
    // The child's rectangle when the layout places it (active, not being destroyed), else null.
    static Rect_Transform* Laid_Out(Game_Object& child);
    // A nested group's or a text's preferred size, which Preferred_Size_Of takes over the
    // rectangle's; false when the child has neither, and then has_canvas (when given) tells
    // whether the child carries a Canvas.
    static bool Own_Preferred_Size(Rect_Transform& child, Vec2& size, bool* has_canvas = nullptr);
    // What a layout depends on: its own size, then each placed child and the size it asks for
    // (the child is null in the first entry).
    struct Signature_Entry
    {
        const Rect_Transform* child;
        Vec2 size;
    };
    void Signature(std::vector<Signature_Entry>& out);
    static bool Same_Signature(const std::vector<Signature_Entry>& a, const std::vector<Signature_Entry>& b);
    std::vector<Signature_Entry> m_Last_Signature;
    std::vector<Signature_Entry> m_Signature; // this frame's, kept for its storage
};
