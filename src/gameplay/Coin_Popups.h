#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Rect_Transform;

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

    // Popups alive now, readable by tools.
    int Live_Texts = 0;
    int Live_Coins = 0;

    static void Reflect(Reflector& r);

    void Show_Crush_Coins(Vec3 world_position, int coins);
    // Screen pixels (origin bottom-left) of a world point seen by the main camera; false when
    // it lies behind the camera or there is none.
    static bool World_To_Screen(Vec3 world, Vec2& screen);
};
