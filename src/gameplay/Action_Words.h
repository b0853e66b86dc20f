#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class Game_Object;

// The praise words that pop up on a crush ("WOW", "AMAZING", ...), one at a time.
class Action_Words : public Component
{
public:
    std::vector<Ref<Game_Object>> Words;
    Tween Anim_Tween;
    bool Words_Enabled = true;

    static void Reflect(Reflector& r);
    void Awake() override;

    void Show_Word();
    void Hide_All_Words();
    void Enable_Words();
    void Disable_Words();
};
