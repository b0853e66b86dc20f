#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Text;
class Bonus_Level_List;

// The travel screen: a card per city trip, started through the trip's own click rules, and
// single tickets for coins or a video.
class Bonus_Level_Screen : public Component
{
public:
    // The ticket video is locked this long after an accepted click.
    static constexpr float Click_Interval = 5.0f;

    Ref<Game_Object> Item_Button_Template;
    Ref<Game_Object> Menu_Content;
    int _Ticket_Price = 100;
    Ref<Text> Ticket_Price_Text;
    // Unscaled real time of the last accepted ticket-video click; starts a whole lock-out in
    // the past, so the first click of a run is accepted.
    float Click_Time = -Click_Interval;

    static void Reflect(Reflector& r);

    // Three quarters of the configured price, truncated: what is shown and charged.
    int Ticket_Price() const;

    void Show();
    void Hide();
    void Buy_Ticket_With_Coins();
    void Buy_Ticket_With_RV();
    void RV_Watched_For_Ticket();
    void Button_Clicked(Bonus_Level_List* list);
};
