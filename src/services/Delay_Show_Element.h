#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Hides a widget and shows it again after a delay: the skip buttons of the level end screens,
// the video offer of the achievement screen.
class Delay_Show_Element : public Component
{
public:
    // The object to show; this component's own object when not set.
    Ref<Game_Object> Element;
    bool Trigger_On_Awake = false;

    static constexpr float Default_Delay = 2.5f;

    static void Reflect(Reflector& r);

    void Awake() override;

    // Hides the element now and shows it `delay` seconds later, through the main control's
    // deferred call so that it happens even if the screen closed meanwhile. A newer call
    // replaces a showing still pending.
    void Show_Element(float delay);

private:
    int Pending_Show = 0;

    Game_Object* Target();
};
