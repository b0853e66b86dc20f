#pragma once

#include <string>

#include "platform/scene/Component.h"

// Flashes a short text. Until the text widget lands the message is kept in Current_Message.
class Message_Popup : public Component
{
public:
    int State = 0; // 1 fading in, 0 holding, -1 fading out
    float Fade_Time = 0.15f;
    float Enabled_Time = 0.75f;
    std::string Current_Message;

    static void Reflect(Reflector& r);

    void Show_Mesage(const std::string& msg);
    void Hide_Message();
};
