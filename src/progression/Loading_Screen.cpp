/*
 * Drives the alpha of an image on its own object, and of an optional content group, between 0 and
 * 1. Show and Hide both go through Fade, which sets the alpha at once or starts a tween, and then
 * switch the image's touch blocking. Without an Image on the object they change nothing.
 */
#include "progression/Loading_Screen.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Image.h"

void Loading_Screen::Reflect(Reflector& r)
{
    r.Field("Start_Black", &Loading_Screen::Start_Black);
    r.Field("Fade_Duration", &Loading_Screen::Fade_Duration);
    r.Field("Prevent_Touch", &Loading_Screen::Prevent_Touch);
    r.Field("Content_Group", &Loading_Screen::Content_Group);
    r.Method("Hide", static_cast<void (Loading_Screen::*)()>(&Loading_Screen::Hide));
    // Queries and steps a script may call as well.
    r.Method("Show", static_cast<void (Loading_Screen::*)()>(&Loading_Screen::Show));
    r.Method("Show", static_cast<void (Loading_Screen::*)(float)>(&Loading_Screen::Show));
    r.Method("Hide", static_cast<void (Loading_Screen::*)(float)>(&Loading_Screen::Hide));
    r.Method("Set_Prevent_Touch", &Loading_Screen::Set_Prevent_Touch);
}
STOMP_REGISTER_COMPONENT(Loading_Screen);

Image* Loading_Screen::Fade_Image()
{
    // Looked up on first use and kept, so Show and Hide do not depend on Awake having run.
    if (!_Fade_Image)
        _Fade_Image = Get_Component<Image>();
    return _Fade_Image.Get();
}

void Loading_Screen::Awake()
{
    if (Image* image = Fade_Image())
        image->Set_Enabled(true);
    // A duration of 0 skips the tween, so the starting look is in place when Awake returns.
    Fade(Start_Black ? 1.0f : 0.0f, 0.0f);
    Set_Prevent_Touch(Start_Black);
}

void Loading_Screen::Show(float fade_duration)
{
    Fade(1.0f, fade_duration);
    Set_Prevent_Touch(true);
}

void Loading_Screen::Hide(float fade_duration)
{
    Fade(0.0f, fade_duration);
    // Touches pass again as soon as the fade-out starts, not when it ends.
    Set_Prevent_Touch(false);
}

void Loading_Screen::Fade(float alpha, float duration)
{
    Image* image = Fade_Image();
    if (!image)
        return;
    // A new fade takes over from wherever the last one got to.
    m_Fade.Kill();
    if (duration <= 0.0f)
    {
        Set_Alpha(*image, alpha);
        return;
    }
    // The callbacks hold Refs and test them, because the tween may still run when either object is
    // gone.
    Ref<Image> target(image);
    Ref<Loading_Screen> self(this);
    m_Fade = Tweens()
                 .Fade_To([target] { return target ? target->Get_Colour() : Colour(); },
                          [target, self](Colour c)
                          {
                              if (target && self)
                                  self->Set_Alpha(*target, c.a);
                          },
                          alpha, duration)
                 .Set_Owner(image);
}

void Loading_Screen::Set_Alpha(Image& image, float alpha)
{
    image.Set_Alpha(alpha);
    if (Canvas_Group* group = Content_Group.Get())
        group->Set_Alpha(alpha);
}

void Loading_Screen::Set_Prevent_Touch(bool prevent)
{
    Image* image = Fade_Image();
    if (!image)
        return;
    // Releasing ignores Prevent_Touch; blocking needs it set, otherwise the image keeps the state
    // it had.
    if (!prevent)
        image->Raycast_Target = false;
    else if (Prevent_Touch)
        image->Raycast_Target = true;
}
