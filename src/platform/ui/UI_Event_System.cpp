/*
 * Turns raw pointer presses, moves and releases into handler calls on scene objects. Pointer_Down
 * picks the targets from the graphic hit and stores them in the pointer's Pointer_State;
 * Pointer_Move and Pointer_Up then work from those stored targets, so a drag keeps its object
 * wherever the finger goes. Handlers can call back into this class, so state is updated before
 * they run, and what the calls need is copied out of m_Pointers first.
 */
#include "platform/ui/UI_Event_System.h"

#include <memory>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drag_Handler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Pointer_Click_Handler.h"
#include "platform/ui/Pointer_Down_Handler.h"
#include "platform/ui/Pointer_Up_Handler.h"
#include "platform/ui/Select_Handler.h"

namespace
{
template <class H> bool Has_Handler(const Game_Object& o)
{
    for (size_t i = 0; i < o.Component_Count(); ++i)
    {
        Component* c = o.Component_At(i);
        // The handler interfaces are not derived from Component, so this casts sideways through
        // the object's real type and gives null when the component does not implement H.
        if (c->Is_Active_And_Enabled() && dynamic_cast<H*>(c))
            return true;
    }
    return false;
}

// First object from `from` upwards with an active handler of kind H.
template <class H> Game_Object* Find_Handler_Object(Game_Object* from)
{
    for (Game_Object* o = from; o; o = o->Parent())
        if (Has_Handler<H>(*o))
            return o;
    return nullptr;
}

// Calls fn on every active handler of kind H on the target. A handler may destroy or
// deactivate things; the others are checked again before each call.
template <class H, class Fn> void Send(Game_Object* target, Fn&& fn)
{
    if (!target)
        return;
    std::vector<Ref<Component>> handlers;
    // Components disabled at this point are collected too, so one that an earlier handler enables
    // still gets its call.
    for (size_t i = 0; i < target->Component_Count(); ++i)
        if (dynamic_cast<H*>(target->Component_At(i)))
            handlers.emplace_back(target->Component_At(i));
    for (auto& r : handlers)
        if (Component* c = r.Get(); c && c->Is_Active_And_Enabled())
            fn(*dynamic_cast<H*>(c));
}

Pointer_Event Make_Event(int id, Vec2 position, Vec2 press_position, Vec2 delta = {})
{
    Pointer_Event e;
    e.Pointer_Id = id;
    e.Position = position;
    e.Press_Position = press_position;
    e.Delta = delta;
    return e;
}
} // namespace

UI_Event_System& UI_Event_System::Get()
{
    Engine& engine = Engine::Get();
    if (auto* existing = engine.Get_Module<UI_Event_System>())
        return *existing;
    return *static_cast<UI_Event_System*>(engine.Add_Module(std::make_unique<UI_Event_System>()));
}

UI_Event_System::Pointer_State& UI_Event_System::State(int pointer_id)
{
    for (auto& s : m_Pointers)
        if (s.id == pointer_id)
            return s;
    // Growing the vector can move every entry, so a reference from State must not be used after a
    // call that may add a pointer, which includes running handlers.
    m_Pointers.emplace_back();
    m_Pointers.back().id = pointer_id;
    return m_Pointers.back();
}

const UI_Event_System::Pointer_State* UI_Event_System::Find_State(int pointer_id) const
{
    for (auto& s : m_Pointers)
        if (s.id == pointer_id)
            return &s;
    return nullptr;
}

Graphic* UI_Event_System::Raycast(Vec2 screen_point)
{
    std::vector<Canvas*> canvases = Canvas::Root_Canvases_In_Draw_Order();
    // Both lists are in draw order, so walking them backwards meets the topmost graphic first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
    {
        std::vector<Graphic*> graphics = (*c)->Graphics_In_Draw_Order();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->Raycast(screen_point))
                return *g;
    }
    return nullptr;
}

void UI_Event_System::Pointer_Down(int pointer_id, Vec2 position)
{
    // A press without a release before it: release first, so nothing stays held.
    if (State(pointer_id).pressed)
        Pointer_Up(pointer_id, State(pointer_id).position);

    // Looked up after the forced release above, whose handlers may have changed what lies here.
    Graphic* hit = Raycast(position);
    Game_Object* hit_object = hit ? &hit->Object() : nullptr;
    {
        Pointer_State& s = State(pointer_id);
        s.known = s.pressed = true;
        s.dragging = false;
        s.position = s.press_position = s.last_drag_position = position;
        // Each kind is searched for on its own, so one press can have several targets: on a
        // clickable item inside a scroll view, the item gets the click while the view further up
        // gets the drag.
        s.down_target = Find_Handler_Object<Pointer_Down_Handler>(hit_object);
        s.up_target = Find_Handler_Object<Pointer_Up_Handler>(hit_object);
        s.click_target = Find_Handler_Object<Pointer_Click_Handler>(hit_object);
        s.drag_target = Find_Handler_Object<Drag_Handler>(hit_object);
    }
    // The focus moves before the press is sent. A press with no Select_Handler above it passes
    // null here and so clears the focus.
    Set_Selected_Object(Find_Handler_Object<Select_Handler>(hit_object));

    // Handlers may press other pointers and grow m_Pointers: copy what the calls need.
    Pointer_State s = State(pointer_id);
    Pointer_Event e = Make_Event(pointer_id, position, position);
    Send<Pointer_Down_Handler>(s.down_target.Get(), [&](Pointer_Down_Handler& h) { h.On_Pointer_Down(e); });
    Send<Drag_Handler>(s.drag_target.Get(), [&](Drag_Handler& h) { h.On_Initialize_Potential_Drag(e); });
}

void UI_Event_System::Pointer_Move(int pointer_id, Vec2 position)
{
    Pointer_State& s = State(pointer_id);
    s.known = true;
    s.position = position;
    if (!s.pressed || !s.drag_target)
        return;
    // With a threshold of 10 and a press at (100, 100), a move to (106, 100) sends nothing. The
    // next, to (112, 100), begins the drag with a delta of 12, because last_drag_position is still
    // the press point; going on to (115, 100) gives 3.
    bool begin = !s.dragging && (position - s.press_position).Magnitude() >= Drag_Threshold;
    if (!s.dragging && !begin)
        return;
    s.dragging = true;
    // Deltas add up to the whole movement since the press, threshold included.
    Pointer_Event e = Make_Event(pointer_id, position, s.press_position, position - s.last_drag_position);
    s.last_drag_position = position;
    // Copied because On_Begin_Drag may grow m_Pointers and leave s dangling before On_Drag is
    // sent. The first move past the threshold sends both calls with the same event.
    Ref<Game_Object> target = s.drag_target;
    if (begin)
        Send<Drag_Handler>(target.Get(), [&](Drag_Handler& h) { h.On_Begin_Drag(e); });
    Send<Drag_Handler>(target.Get(), [&](Drag_Handler& h) { h.On_Drag(e); });
}

void UI_Event_System::Pointer_Up(int pointer_id, Vec2 position)
{
    Pointer_State& state = State(pointer_id);
    state.known = true;
    state.position = position;
    if (!state.pressed)
        return;
    // Cleared before any handler runs, so a handler that releases this pointer again, directly or
    // through Release_All_Pointers, finds it no longer held and nothing is sent twice.
    state.pressed = false;
    Pointer_State s = state;
    state.down_target.Reset();
    state.up_target.Reset();
    state.click_target.Reset();
    state.drag_target.Reset();

    // What lies under the finger now, before the release handlers change the interface.
    Game_Object* clicked = nullptr;
    if (!s.dragging && s.click_target)
    {
        Graphic* hit = Raycast(position);
        // Compares handler objects, not graphics: pressing an item's icon and releasing on its
        // label is still a click when both lead up to the same handler.
        clicked = Find_Handler_Object<Pointer_Click_Handler>(hit ? &hit->Object() : nullptr);
    }
    Pointer_Event e = Make_Event(pointer_id, position, s.press_position);
    Send<Pointer_Up_Handler>(s.up_target.Get(), [&](Pointer_Up_Handler& h) { h.On_Pointer_Up(e); });
    // The pointer in clicked is compared but never followed, since a release handler may have
    // destroyed the object; the call goes through the reference taken at the press.
    if (clicked && clicked == s.click_target.Get())
        Send<Pointer_Click_Handler>(s.click_target.Get(),
                                    [&](Pointer_Click_Handler& h) { h.On_Pointer_Click(e); });
    if (s.dragging)
        Send<Drag_Handler>(s.drag_target.Get(), [&](Drag_Handler& h) { h.On_End_Drag(e); });
}

void UI_Event_System::Release_All_Pointers()
{
    // Gathered first because the handlers that Pointer_Up runs may add pointers, which would break
    // a loop over m_Pointers.
    std::vector<std::pair<int, Vec2>> held;
    for (auto& s : m_Pointers)
        if (s.pressed)
            held.emplace_back(s.id, s.position);
    for (auto& [id, pos] : held)
        Pointer_Up(id, pos);
}

void UI_Event_System::Set_Selected_Object(Game_Object* object)
{
    Game_Object* old = m_Selected.Get();
    if (old == object)
        return;
    // Set before the calls, so a handler that asks for Selected_Object already sees the new
    // holder, and one that selects something else starts from the right state.
    m_Selected = object;
    Send<Select_Handler>(old, [](Select_Handler& h) { h.On_Deselect(); });
    // The old holder's deselect may itself have moved the focus.
    if (m_Selected.Get() == object)
        Send<Select_Handler>(object, [](Select_Handler& h) { h.On_Select(); });
}
