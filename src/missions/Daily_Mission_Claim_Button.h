#pragma once

#include "platform/math/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class Button;
class Game_Object;
class Image;
class Text;

// The claim button of a mission panel, in one of four looks: claimable (with a pulse to catch
// the eye), not yet claimable, claimable by video, and claimed.
class Daily_Mission_Claim_Button : public Component
{
public:
    Ref<Game_Object> Regular_Group;
    Ref<Game_Object> RV_Group;
    Ref<Image> Button_Image;
    Ref<::Button> Button;
    Ref<Text> Button_Text;
    Colour Active_Color{0.2f, 0.78f, 0.35f, 1.0f};
    Colour Inactive_Color{0.55f, 0.55f, 0.6f, 1.0f};
    Colour Claimed_Color{0.3f, 0.3f, 0.35f, 1.0f};
    Colour Default_Text_Color = Colour::White();
    Colour Claimed_Text_Color{0.75f, 0.75f, 0.78f, 1.0f};

    static void Reflect(Reflector& r);

    void On_Disable() override;

    void Set_Button_Active();
    void Set_Button_Inactive();
    void Set_Button_RV_Claim();
    void Set_Button_Claimed();

    bool Is_Attention_Animation_On() const { return Attention_On; }

private:
    bool Attention_On = false;
    Tween Attention_Tween;

    void Show_Face(bool rv_face);
    // One look: the face, the button's colour, its label (none leaves the label as it is),
    // whether it takes clicks and whether it pulses.
    void Set_Look(bool rv_face, Colour colour, const char* text, Colour text_colour, bool interactable,
                  bool attention);
    void Set_Attention_Animation(bool on);
};
