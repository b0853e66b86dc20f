#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class Image;
class Canvas_Group;

// The full-screen cover of start-up and level changes: fades between clear and opaque, and
// while it covers the game it can keep touches from reaching it.
class Loading_Screen : public Component
{
public:
    bool Start_Black = false;
    float Fade_Duration = 0.25f;
    bool Prevent_Touch = true;
    // What the cover shows (title, hint); fades with it. May be unset.
    Ref<Canvas_Group> Content_Group;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Show() { Show(Fade_Duration); }
    void Show(float fade_duration);
    void Hide() { Hide(Fade_Duration); }
    void Hide(float fade_duration);

private:
    Image* Fade_Image();
    void Fade(float alpha, float duration);
    void Set_Alpha(Image& image, float alpha);
    void Set_Prevent_Touch(bool prevent);

    Ref<Image> _Fade_Image;
    Tween m_Fade;
};
