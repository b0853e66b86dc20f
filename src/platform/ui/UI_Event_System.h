#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Engine_Module.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Graphic;

// Routes pointer events from the window backend or the scenario runner to the interface.
// Positions are screen pixels, origin at the bottom-left corner, y up (the backend flips
// window coordinates).
//
// A press hits the topmost raycast-target graphic (root canvases by sort order, then tree
// order: the last drawn is on top). From the hit object upwards, the first object with a
// handler of each kind is chosen at the press: it gets the press, the release (wherever the
// finger is lifted), the drag once the finger moves past Drag_Threshold, and the click when
// the release hits the same click handler and no drag began. A press that hits nothing goes
// nowhere. Handlers run only on active, enabled components.
class UI_Event_System : public Engine_Module
{
public:
    float Drag_Threshold = 10.0f; // pixels

    // The current engine's event system, added to it on first use.
    static UI_Event_System& Get();

    void Pointer_Down(int pointer_id, Vec2 position);
    void Pointer_Move(int pointer_id, Vec2 position);
    void Pointer_Up(int pointer_id, Vec2 position);
    // Releases every held pointer where it is (the window lost focus, a touch was cancelled).
    void Release_All_Pointers();

    // The topmost graphic a touch at this point would hit, or null.
    static Graphic* Raycast(Vec2 screen_point);

    // The object holding the focus (a text field), or null. Selecting calls On_Deselect on the
    // old holder's Select_Handler components and On_Select on the new one's.
    Game_Object* Selected_Object() const { return m_Selected.Get(); }
    void Set_Selected_Object(Game_Object* object);

private:
    struct Pointer_State
    {
        int id = 0;
        bool known = false;
        bool pressed = false;
        bool dragging = false;
        Vec2 position;
        Vec2 press_position;
        Vec2 last_drag_position;
        Ref<Game_Object> down_target;
        Ref<Game_Object> up_target;
        Ref<Game_Object> click_target;
        Ref<Game_Object> drag_target;
    };
    Pointer_State& State(int pointer_id);
    const Pointer_State* Find_State(int pointer_id) const;

    std::vector<Pointer_State> m_Pointers;
    Ref<Game_Object> m_Selected;
};
