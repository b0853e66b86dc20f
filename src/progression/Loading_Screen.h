#pragma once

#include "platform/scene/Component.h"

// The full-screen cover of start-up. Until the fade image lands it shows and hides at once;
// Fade_Duration still times the level start wait.
class Loading_Screen : public Component
{
public:
    bool Start_Black = false;
    float Fade_Duration = 0.25f;
    bool Prevent_Touch = true;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Show() { Show(Fade_Duration); }
    void Show(float fade_duration);
    void Hide() { Hide(Fade_Duration); }
    void Hide(float fade_duration);
    bool Is_Covering() const { return Covering; }

private:
    bool Covering = false;
};
