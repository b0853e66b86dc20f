#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// The slot machine's panel of the in-game screen: one icon per stopped wheel.
class SlotMachineUI : public Component
{
public:
    Ref<Image> Icon_Image_1;
    Ref<Image> Icon_Image_2;
    Ref<Image> Icon_Image_3;

    static void Reflect(Reflector& r);

    // Slots 0, 1 and 2; other indexes are ignored.
    void UpdateUI(int index, std::string image);
};
