/*
 * Puts the claim button into one of its looks and runs its pulse. Each public setter hands a fixed
 * set of values to Set_Look, which switches the face, colours the image, writes the label, sets
 * whether clicks are taken and then starts or stops the pulse. No look depends on the one before
 * it, except that the video look keeps the old label. References left unset are skipped.
 */
#include "missions/Daily_Mission_Claim_Button.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Daily_Mission_Claim_Button::Reflect(Reflector& r)
{
    r.Field("Regular_Group", &Daily_Mission_Claim_Button::Regular_Group);
    r.Field("RV_Group", &Daily_Mission_Claim_Button::RV_Group);
    r.Field("Button_Image", &Daily_Mission_Claim_Button::Button_Image);
    r.Field("Button", &Daily_Mission_Claim_Button::Button);
    r.Field("Button_Text", &Daily_Mission_Claim_Button::Button_Text);
    r.Field("Active_Color", &Daily_Mission_Claim_Button::Active_Color);
    r.Field("Inactive_Color", &Daily_Mission_Claim_Button::Inactive_Color);
    r.Field("Claimed_Color", &Daily_Mission_Claim_Button::Claimed_Color);
    r.Field("Default_Text_Color", &Daily_Mission_Claim_Button::Default_Text_Color);
    r.Field("Claimed_Text_Color", &Daily_Mission_Claim_Button::Claimed_Text_Color);
    r.Field("Attention_On", &Daily_Mission_Claim_Button::Attention_On);
    r.Method("Set_Button_Active", &Daily_Mission_Claim_Button::Set_Button_Active);
    r.Method("Set_Button_Inactive", &Daily_Mission_Claim_Button::Set_Button_Inactive);
    r.Method("Set_Button_RV_Claim", &Daily_Mission_Claim_Button::Set_Button_RV_Claim);
    r.Method("Set_Button_Claimed", &Daily_Mission_Claim_Button::Set_Button_Claimed);
}
STOMP_REGISTER_COMPONENT(Daily_Mission_Claim_Button);

// Exactly one of the two groups is meant to show, so both are switched together from the same
// flag.
void Daily_Mission_Claim_Button::Show_Face(bool rv_face)
{
    if (Regular_Group)
        Regular_Group->Set_Active(!rv_face);
    if (RV_Group)
        RV_Group->Set_Active(rv_face);
}

void Daily_Mission_Claim_Button::Set_Attention_Animation(bool on)
{
    Attention_On = on;
    // The pulse loops until killed, so a repeated Set_Button_Active would otherwise leave two
    // tweens driving the same scale.
    Attention_Tween.Kill();
    // A killed tween can stop mid-pulse. Starting again from scale 1 keeps the swing between 1 and
    // 1.08, 0.45 seconds each way.
    Get_Transform().Set_Local_Scale(Vec3::One());
    if (on)
        Attention_Tween = Tweens()
                              .Scale_To(&Object(), 1.08f, 0.45f)
                              .Set_Ease(Ease::In_Out_Sine)
                              .Set_Loops(-1, Loop_Type::Yoyo);
}

void Daily_Mission_Claim_Button::On_Disable()
{
    // The pulse resumes with the next look the panel gives the button.
    Attention_Tween.Kill();
    // Attention_On is left alone here, so it tells which look was last asked for, not whether a
    // tween is running.
    Get_Transform().Set_Local_Scale(Vec3::One());
}

void Daily_Mission_Claim_Button::Set_Button_Active()
{
    Set_Look(false, Active_Color, "CLAIM", Default_Text_Color, true, true);
}

void Daily_Mission_Claim_Button::Set_Button_Inactive()
{
    Set_Look(false, Inactive_Color, "CLAIM", Default_Text_Color, false, false);
}

void Daily_Mission_Claim_Button::Set_Button_RV_Claim()
{
    // The video face carries its own label; the text is left as it was.
    Set_Look(true, Active_Color, nullptr, Default_Text_Color, true, false);
}

void Daily_Mission_Claim_Button::Set_Button_Claimed()
{
    Set_Look(false, Claimed_Color, "CLAIMED", Claimed_Text_Color, false, false);
}

void Daily_Mission_Claim_Button::Set_Look(bool rv_face, Colour colour, const char* text, Colour text_colour,
                                          bool interactable, bool attention)
{
    Show_Face(rv_face);
    if (Button_Image)
        Button_Image->Set_Colour(colour);
    // Without a label the text colour is skipped too, so the colour passed by the video look has
    // no effect.
    if (Button_Text && text)
    {
        Button_Text->Set_Text(text);
        Button_Text->Set_Colour(text_colour);
    }
    if (Button)
        Button->Set_Interactable(interactable);
    Set_Attention_Animation(attention);
}
