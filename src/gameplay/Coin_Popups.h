#pragma once

#include "platform/external/Listener_List.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Rect_Transform;
class Text;

// What a crush pays, where it happens: a "+N" that rises from the prop and fades, and coins that
// fly from it to the coin counter (one, or a few for a big payout). Pure show: the wallet is
// paid by the crush itself.
class Coin_Popups : public Component
{
public:
    Ref<Rect_Transform> Coins_Target; // where the coins fly to
    int Font_Size = 72;
    float Rise = 140.0f; // canvas units the "+N" climbs
    float Rise_Duration = 0.8f;
    float Fly_Duration = 0.55f;
    int Big_Payout = 50; // from here on a few coins fly
    int Big_Payout_Coins = 4;
    // Payouts this close together (one stomp crushing several props) add up in one "+N", so
    // "+3", "+5" and "+1" never sit on each other to read "+35".
    float Merge_Window = 0.2f;

    // Popups alive now, readable by tools.
    int Live_Texts = 0;
    int Live_Coins = 0;
    // The "+N" that payouts now would add to, and its sum.
    Ref<Text> Last_Text;
    int Last_Coins = 0;

    static void Reflect(Reflector& r);
    // Listens for paid crushes while switched on.
    void On_Enable() override;
    void On_Disable() override;

    void Show_Crush_Coins(Vec3 world_position, int coins);
    // Screen pixels (origin bottom-left) of a world point seen by the main camera; false when
    // it lies behind the camera or there is none.
    static bool World_To_Screen(Vec3 world, Vec2& screen);

private:
    void Show_Label(Vec2 at, int coins, double now);
    void Fly_Coins(Vec2 at, int coins);

    double m_Last_Shown_At = -1.0;
    Subscription m_Crushes;
};
