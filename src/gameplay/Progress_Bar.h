#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// A bar that fills from 0 to 1: the fever meter of the game screen.
class Progress_Bar : public Component
{
public:
    Ref<Image> Progress_Fill;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();
    void Set_Progress(float ratio);
};
