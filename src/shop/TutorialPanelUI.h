#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// The tutorial panel that points a hand at buttons, one step after the other.
class TutorialPanelUI : public Component
{
public:
    std::vector<Ref<Game_Object>> ButtonsList;

    static void Reflect(Reflector& r);

    void AddButton(Game_Object* button, bool IsCloned, Vec2 Offset);
    void UpdateHandPosition() {}
};
