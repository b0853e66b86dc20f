/*
 * Turns pointer events into a press effect and a click. Pointer down sets the pressed flag and may
 * scale the object; pointer up and disabling both undo that through Release_Press, while a pointer
 * click runs the actions. The tint is not set by presses: Late_Update picks it afresh from the
 * current state.
 */
#include "platform/ui/Button.h"

#include <utility>

#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect_Transform.h"

STOMP_REGISTER_COMPONENT(Button);

void Button::Reflect(Reflector& r)
{
    r.Field("Interactable", &Button::Interactable)
        .Field("Target_Graphic", &Button::Target_Graphic)
        .Field("On_Click", &Button::On_Click)
        .Field("Normal_Colour", &Button::Normal_Colour)
        .Field("Pressed_Colour", &Button::Pressed_Colour)
        .Field("Disabled_Colour", &Button::Disabled_Colour)
        .Field("Press_Scale", &Button::Press_Scale)
        .Method("Click", &Button::Click)
        .Method("Set_Interactable", &Button::Set_Interactable);
}

void Button::Awake()
{
    Rect_Transform::Require(Object());
}

bool Button::Is_Interactable() const
{
    // Held back after it appeared, it does not answer yet, though it looks as it will.
    return Looks_Interactable() && Time::Unscaled_Time() >= m_Answers_From;
}

bool Button::Looks_Interactable() const
{
    return Interactable && Is_Active_And_Enabled() && Canvas_Group::Group_Interactable(Object());
}

void Button::Hold_Answers(float seconds)
{
    // A later call replaces the hold, even with a shorter one: 2 s, then at once 0.5 s, leaves 0.5
    // s.
    m_Answers_From = Time::Unscaled_Time() + double(seconds);
}

void Button::Click()
{
    // A copy: an action may change them or destroy this button.
    std::vector<Scene_Callback> callbacks = On_Click;
    // Tells after the callbacks whether this object still exists, since m_Listeners goes with it.
    Ref<Button> self(this);
    for (const Scene_Callback& c : callbacks)
        c.Invoke(); // a callback whose target is gone logs and is skipped
    if (self.Get())
        m_Listeners.Call();
}

Subscription Button::Subscribe(std::function<void()> listener)
{
    return m_Listeners.Subscribe(std::move(listener));
}

int Button::Add_Listener(std::function<void()> listener)
{
    return m_Listeners.Add(std::move(listener));
}

void Button::Remove_Listener(int id)
{
    m_Listeners.Remove(id);
}

void Button::Remove_All_Listeners()
{
    m_Listeners.Clear();
}

void Button::On_Pointer_Down(const Pointer_Event&)
{
    // A second press while held must not save the scaled size as the original: at Press_Scale 0.9
    // the release would then leave the button at 0.9.
    if (!Is_Interactable() || m_Pressed)
        return;
    m_Pressed = true;
    if (Press_Scale != 1.0f)
    {
        m_Scale_Before_Press = Get_Transform().Local_Scale();
        Get_Transform().Set_Local_Scale(m_Scale_Before_Press * Press_Scale);
    }
}

void Button::On_Pointer_Up(const Pointer_Event&)
{
    // Not gated on interactability, so a button switched off while held still gets its scale back.
    Release_Press();
}

void Button::On_Pointer_Click(const Pointer_Event&)
{
    if (Is_Interactable())
        Click();
}

void Button::On_Disable()
{
    // A button hidden while held must not come back shrunk.
    Release_Press();
    if (Graphic* g = Tinted_Graphic())
        g->Set_Tint(Colour::White());
}

void Button::Late_Update()
{
    // Disabled wins over pressed; a button merely held back keeps its usual colours.
    if (Graphic* g = Tinted_Graphic())
        g->Set_Tint(!Looks_Interactable() ? Disabled_Colour : m_Pressed ? Pressed_Colour : Normal_Colour);
}

Graphic* Button::Tinted_Graphic() const
{
    if (Target_Graphic.Is_Set())
        return Target_Graphic.Get();
    return Object().Get_Component<Graphic>();
}

void Button::Release_Press()
{
    if (!m_Pressed)
        return;
    // Clearing the flag makes a pointer up that follows On_Disable do nothing.
    m_Pressed = false;
    if (Press_Scale != 1.0f)
        Get_Transform().Set_Local_Scale(m_Scale_Before_Press);
}
