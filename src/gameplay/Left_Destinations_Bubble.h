#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The bubble with the number of bonus lists still to open, shown when a regular level is ready.
class Left_Destinations_Bubble : public Component
{
public:
    Ref<Text> Destinations_Text;

    static void Reflect(Reflector& r);

    void Show_Bubble();
};
