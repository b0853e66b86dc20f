#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Canvas_Group;
class Text;

// Flashes a short text: fades in over Fade_Time, holds Enabled_Time, fades out and hides.
// A new message while one shows replaces the text and fades in from the opacity it has.
class Message_Popup : public Component
{
public:
    Ref<::Canvas_Group> Canvas_Group;
    int State = 0; // 1 fading in, 0 holding, -1 fading out
    float Fade_Time = 0.15f;
    float Enabled_Time = 0.75f;
    float Enabled_Countdown = 0.0f;
    Ref<Text> Message_Text;

    static void Reflect(Reflector& r);

    void Update() override;

    void Show_Mesage(const std::string& msg);
    void Hide_Message();
    // The text shown last ("" when there is no text widget).
    std::string Get_Message() const;

private:
    float Opacity = 0.0f; // what the group shows; kept here so a popup without one still hides
};
