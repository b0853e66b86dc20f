#pragma once

#include "platform/scene/Ref.h"

class Game_Object;
class Reflector;

// One step of a button tutorial: the real button and, once made, its invisible copy.
struct FTutorialButton
{
    Ref<Game_Object> Tutorial_Button;
    Ref<Game_Object> Cloned_Tutorial_Button;

    FTutorialButton() = default;
    explicit FTutorialButton(Game_Object* button);

    static void Reflect(Reflector& r);
};
