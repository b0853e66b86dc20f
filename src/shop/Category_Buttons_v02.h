#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// The category tabs of the shop screen, one per category in category order. A tab may carry a
// drop shadow (a child named "Shadow") and a scale pulse (Object_Scale_Shaker); the selected tab
// has the active background, its shadow and its pulse.
class Category_Buttons_v02 : public Component
{
public:
    std::vector<Ref<Image>> Buttons;
    std::string Active_BG;   // sprite
    std::string Inactive_BG; // sprite

    static void Reflect(Reflector& r);

    void Activate_Button(int index);

private:
    static void Set_Tab(Image& tab, const std::string& background, bool selected);
};
