/*
 * Turns scripted input into calls on the game's interface. Press, Release and Drag hand pointer
 * events straight to the handlers on the touch surface, and m_Pressed, m_X and m_Y carry the
 * pointer's state from one call to the next. Click finds a button by path and calls it directly,
 * while Tap sends a finger through the pointer filter and the event system. When a step cannot
 * act, it returns false with an error that names it.
 */
#include "app/Scenario_Input.h"

#include "app/Game_App.h"
#include "platform/backend/common/Pointer_Input_Filter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drag_Handler.h"
#include "platform/ui/Pointer_Down_Handler.h"
#include "platform/ui/Pointer_Up_Handler.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UI_Event_System.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Screen_Touch.h"

namespace
{
constexpr int k_Pointer_Id = 0;

// The full-screen touch surface: the object UI_Control names as its Screen_Touch.
Game_Object* Touch_Surface()
{
    // Looked up on every call instead of being kept, and null as soon as one link of the chain is
    // missing.
    UI_Control* ui = GDG::UI_Control.Get();
    Screen_Touch* touch = ui ? ui->Screen_Touch.Get() : nullptr;
    return touch ? &touch->Object() : nullptr;
}

// The middle in screen coordinates: a rect at x 100 with width 200 gives 300 - 100 = 200. An
// object without a Rect_Transform gets the middle of the screen.
Vec2 Centre_Of(Game_Object& o)
{
    if (auto* rt = o.Get_Component<Rect_Transform>())
    {
        Rect r = rt->Screen_Rect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    return Screen::Size() * 0.5f;
}

// Calls every component of the object that implements Handler, in component order, not just the
// first. Inactive or disabled ones are passed over.
template <class Handler, class Fn> void Deliver(Game_Object& o, Fn&& fn)
{
    for (size_t i = 0; i < o.Component_Count(); ++i)
        if (auto* h = dynamic_cast<Handler*>(o.Component_At(i)))
            if (o.Component_At(i)->Is_Active_And_Enabled())
                fn(*h);
}

// The window's pointer stream goes to the interface's event system, as it does here.
class Ui_Pointer_Target final : public Pointer_Target
{
public:
    void Pointer_Down(int id, Vec2 p) override { UI_Event_System::Get().Pointer_Down(id, p); }
    void Pointer_Move(int id, Vec2 p) override { UI_Event_System::Get().Pointer_Move(id, p); }
    void Pointer_Up(int id, Vec2 p) override { UI_Event_System::Get().Pointer_Up(id, p); }
};

Game_Object* Surface_Or_Error(std::string& error, const char* step)
{
    Game_Object* s = Touch_Surface();
    if (!s)
        error = std::string(step) + ": the game has no touch surface (UI_Control.Screen_Touch)";
    return s;
}
} // namespace

bool Scenario_Input::Press(Game_App& app, std::string& error)
{
    if (m_Pressed)
        return error = "press: the pointer is already down", false;
    Game_Object* s = Surface_Or_Error(error, "press");
    if (!s)
        return false;
    Vec2 c = Centre_Of(*s);
    m_X = c.x;
    m_Y = c.y;
    // Set before the event goes out, so Is_Pressed already holds while the handlers run.
    m_Pressed = true;
    Pointer_Event e;
    e.Pointer_Id = k_Pointer_Id;
    e.Position = e.Press_Position = c;
    Deliver<Pointer_Down_Handler>(*s, [&](Pointer_Down_Handler& h) { h.On_Pointer_Down(e); });
    return true;
}

bool Scenario_Input::Release(Game_App& app, std::string& error)
{
    if (!m_Pressed)
        return error = "release: the pointer is not down", false;
    // Cleared before the surface is looked up, so the pointer counts as up even if the surface has
    // gone.
    m_Pressed = false;
    Game_Object* s = Surface_Or_Error(error, "release");
    if (!s)
        return false;
    Pointer_Event e;
    e.Pointer_Id = k_Pointer_Id;
    e.Position = {m_X, m_Y};
    // The press began at the surface's centre, whereas Position is wherever drags have taken the
    // pointer since.
    e.Press_Position = Centre_Of(*s);
    Deliver<Pointer_Up_Handler>(*s, [&](Pointer_Up_Handler& h) { h.On_Pointer_Up(e); });
    return true;
}

bool Scenario_Input::Drag(Game_App& app, float dx, float dy, std::string& error)
{
    Game_Object* s = Surface_Or_Error(error, "drag");
    if (!s)
        return false;
    // With the pointer up, a drag is a whole gesture of press, drag and release. With it down, the
    // pointer stays down and the next drag goes on from where this one ended.
    const bool was_pressed = m_Pressed;
    if (!was_pressed && !Press(app, error))
        return false;
    Pointer_Event e;
    e.Pointer_Id = k_Pointer_Id;
    e.Press_Position = Centre_Of(*s);
    // The drag begins at the old position and then moves: from (500, 900), a drag by (100, 0)
    // begins at 500 and reports 600 with a delta of 100.
    e.Position = {m_X, m_Y};
    Deliver<Drag_Handler>(*s, [&](Drag_Handler& h) { h.On_Begin_Drag(e); });
    m_X += dx;
    m_Y += dy;
    e.Position = {m_X, m_Y};
    e.Delta = {dx, dy};
    Deliver<Drag_Handler>(*s, [&](Drag_Handler& h) { h.On_Drag(e); });
    Deliver<Drag_Handler>(*s, [&](Drag_Handler& h) { h.On_End_Drag(e); });
    if (!was_pressed)
        return Release(app, error);
    return true;
}

bool Scenario_Input::Click(Game_App& app, const std::string& path, std::string& error)
{
    Engine& engine = app.Get_Engine();
    Game_Object* o = engine.Main_Scene() ? engine.Main_Scene()->Find(path) : nullptr;
    if (!o)
        return error = "click: no object at \"" + path + "\" in the main scene", false;
    Button* b = o->Get_Component<Button>();
    if (!b)
        return error = "click: \"" + path + "\" is not a button", false;
    if (!o->Active_In_Hierarchy())
        return error = "click: the button \"" + path + "\" is inactive", false;
    if (!b->Is_Interactable())
        return error = "click: the button \"" + path + "\" is not interactable", false;
    // Called directly, with no hit test here, so a button that lies under another element still
    // gets the click. Tap is the way to find out what a finger would reach.
    b->Click();
    return true;
}

bool Scenario_Input::Tap(Game_App& app, float x, float y, std::string& error)
{
    if (m_Pressed)
        return error = "tap: the pointer is already down (release it first)", false;
    if (!app.Is_Running())
        return error = "tap: the game is not running", false;
    Ui_Pointer_Target target;
    // A new filter for each tap, so no finger is left over from an earlier one. Down and up are
    // both sent within this call, with no frame between them.
    Pointer_Input_Filter fingers(&target);
    fingers.Set_Geometry(Screen::Size(), Screen::Size(), true);
    constexpr int64_t k_Touch = 1, k_Finger = 1;
    fingers.Finger_Down(k_Touch, k_Finger, x, y);
    fingers.Finger_Up(k_Touch, k_Finger, x, y);
    return true;
}
