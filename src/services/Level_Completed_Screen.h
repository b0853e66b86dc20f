#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Text;
class RV_Gauge_Claimer;
class Delay_Show_Element;

// Closes a completed level: the coins earned and the finish multiplier, and the gauge that
// multiplies the coins for a video. The section decides what Next does.
class Level_Completed_Screen : public Component
{
public:
    std::function<void()> Next_Callback;
    Ref<Text> Earned_Coins;
    Ref<Text> Offer_Coins;
    Ref<Text> Finish_Multiply_Text;
    Ref<Game_Object> Offer_Buttons;
    Ref<Game_Object> After_Offer_Buttons;
    Ref<Game_Object> Button_3X;
    Ref<::RV_Gauge_Claimer> RV_Gauge_Claimer;
    Ref<Delay_Show_Element> RV_Skip_Button;
    int Earned = 0;
    // 3 until a gauge choice sets it; kept from level to level.
    int RV_Multiplier = 3;

    // The wallet's balance shown on the screen, counting up when a video pays.
    Ref<Text> Total_Coins;
    // Copied for the coins that fly from the offer to the balance; inactive itself.
    Ref<Game_Object> Flying_Coin;

    static constexpr float Skip_Delay = 2.5f;
    static constexpr int Flying_Coin_Count = 8;
    static constexpr float Count_Up_Time = 1.0f;

    static void Reflect(Reflector& r);

    void Show(std::function<void()> next_callback);
    void Hide();
    void RV_Clicked(int multiplier);
    void RV_Watched();
    void Next_Clicked();

private:
    void Set_Earned_Text();
    void Give_Offer();
    void Fly_Coins(int from_balance, int to_balance);
    void Drop_Flying_Coins();

    std::vector<Ref<Game_Object>> Flying_Coins; // copies still on their way
};
