#pragma once

#include <functional>
#include <vector>

#include "platform/external/Listener_List.h"
#include "platform/math/Colour.h"
#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/ui/Pointer_Click_Handler.h"
#include "platform/ui/Pointer_Down_Handler.h"
#include "platform/ui/Pointer_Up_Handler.h"

class Graphic;

// A tappable widget. A tap calls On_Click (the callbacks bound in the scene file) and then
// the listeners added at run time, in the order they were added. Taps count only while the
// button is interactable: its own flag and every canvas group above it, and not while it is
// held back after appearing (Hold_Answers).
class Button : public Component,
               public Pointer_Down_Handler,
               public Pointer_Up_Handler,
               public Pointer_Click_Handler
{
public:
    bool Interactable = true;
    // The graphic that shows the pressed and disabled tints; its own graphic when unset.
    Ref<Graphic> Target_Graphic;
    std::vector<Scene_Callback> On_Click;
    Colour Normal_Colour = Colour::White();
    Colour Pressed_Colour{0.78f, 0.78f, 0.78f, 1.0f};
    Colour Disabled_Colour{0.78f, 0.78f, 0.78f, 0.5f};
    // Scale while held, as feedback; 1 leaves the scale alone.
    float Press_Scale = 1.0f;

    static void Reflect(Reflector& r);
    void Awake() override;
    void On_Disable() override;
    void Late_Update() override;

    // Whether a tap now counts.
    bool Is_Interactable() const;
    // Whether it shows itself as usable (not greyed): its flag and the groups above, whatever
    // a hold.
    bool Looks_Interactable() const;
    // Taps do not count for this long from now (real time), as a button that has only just
    // appeared under a thumb still busy with something else.
    void Hold_Answers(float seconds);
    bool Is_Pressed() const { return m_Pressed; }
    void Set_Interactable(bool interactable) { Interactable = interactable; }

    // Runs the click actions now, whether or not the button is interactable (the scenario
    // runner checks that itself). A listener removed by an action is not called afterwards
    // (its owner may be gone); one added waits for the next click. A button destroyed at the
    // end of the frame still calls the rest; one destroyed at once calls no more listeners.
    void Click();

    // The listener hears every click until the subscription goes.
    [[nodiscard]] Subscription Subscribe(std::function<void()> listener);
    // For owners that cannot hold a subscription: returns an id for Remove_Listener.
    int Add_Listener(std::function<void()> listener);
    void Remove_Listener(int id);
    void Remove_All_Listeners();

    void On_Pointer_Down(const Pointer_Event& e) override;
    void On_Pointer_Up(const Pointer_Event& e) override;
    void On_Pointer_Click(const Pointer_Event& e) override;

private:
    Graphic* Tinted_Graphic() const;
    void Release_Press();

    Listener_List<> m_Listeners;
    bool m_Pressed = false;
    double m_Answers_From = 0.0;
    Vec3 m_Scale_Before_Press{1.0f, 1.0f, 1.0f};
};
