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
    // The pop's largest scale (1 + its strength) and the word's fade once it has popped.
    float Peak_Scale = 2.0f;
    float Fade_Delay = 1.0f;
    float Fade_Duration = 0.25f;

    static void Reflect(Reflector& r);
    void Awake() override;

    void Show_Word();
    void Hide_All_Words();
    void Enable_Words();
    void Disable_Words();

    // Width of a word's text at the pop's largest scale, in canvas units, from a glyph width
    // on the wide side of the real face's capitals.
    float Peak_Width(const Game_Object& word) const;
    // Width the words must fit at their peak: the canvas's width.
    float Available_Width() const;

private:
    // One line each, at a size whose peak fits the screen.
    void Lay_Out_Words();
    Tween m_Fade_Tween;
};
