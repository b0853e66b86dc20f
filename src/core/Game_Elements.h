#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Confetti_Control;

// Scene elements shared by the level flow.
class Game_Elements : public Component
{
public:
    Ref<::Confetti_Control> Confetti_Control;

    static void Reflect(Reflector& r);
};
