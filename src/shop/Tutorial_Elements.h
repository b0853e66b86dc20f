#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// The one-time hints over the game: tap and hold at the first level, the ticket panel at the
// first ticket, and a swipe hint the scene can show. The object's own image is their backdrop.
class Tutorial_Elements : public Component
{
public:
    static constexpr float Tap_And_Hold_Duration = 6.0f;

    Ref<Game_Object> Swipe_Freely;
    Ref<Game_Object> Tap_And_Hold;
    Ref<Game_Object> Ticket_Info;

    static void Reflect(Reflector& r);

    void Show_Tap_And_Hold();
    void Hide_Tap_And_Hold();
    void Show_Ticket_Info();
    void Show_Swipe_Freely();
    void Hide_Swipe_Freely();
    void Hide_Tuto_Button();
    void DeleteShowTapAndHoldTutSave();

private:
    void Set_Backdrop(bool enabled);
};
