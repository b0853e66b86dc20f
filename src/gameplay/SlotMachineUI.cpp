/*
 * Puts a symbol's sprite on one of three panel images, picked by the index the caller passes.
 */
#include "gameplay/SlotMachineUI.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"

void SlotMachineUI::Reflect(Reflector& r)
{
    r.Field("Icon_Image_1", &SlotMachineUI::Icon_Image_1);
    r.Field("Icon_Image_2", &SlotMachineUI::Icon_Image_2);
    r.Field("Icon_Image_3", &SlotMachineUI::Icon_Image_3);
    r.Method("UpdateUI", &SlotMachineUI::UpdateUI);
}
STOMP_REGISTER_COMPONENT(SlotMachineUI);

void SlotMachineUI::UpdateUI(int index, std::string image)
{
    Image* slots[] = {Icon_Image_1.Get(), Icon_Image_2.Get(), Icon_Image_3.Get()};
    // An unbound image is treated like an index out of range.
    if (index < 0 || index > 2 || !slots[index])
        return;
    slots[index]->Set_Sprite(std::move(image));
    // Enabling it here lets an image stay disabled until its first symbol arrives.
    slots[index]->Set_Enabled(true);
}
