#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Daily_Mission;
class Daily_Mission_Claim_Button;
class Game_Object;
class Image;
class Text;

// One mission in the mission popup: what to do, the reward, the progress and the claim
// button. It holds nothing but the mission it shows.
class Daily_Mission_Panel : public Component
{
public:
    Ref<Daily_Mission> Mission;
    Ref<Text> Action_Text;
    Ref<Text> Target_Text;
    Ref<Game_Object> Coins_Group;
    Ref<Text> Coin_Text;
    Ref<Game_Object> Shop_Item_Group;
    Ref<Image> Shop_Item_Image;
    Ref<Game_Object> Tickets_Group;
    Ref<Text> Ticket_Text;
    Ref<Image> Progress_Fill;
    Ref<Text> Progress_Text;
    Ref<Daily_Mission_Claim_Button> Claim_Button;

    static void Reflect(Reflector& r);

    void Init_Panel(Daily_Mission* mission);
    void Claim_Clicked();
    void Update_Claim_Button();

private:
    void Init_Panel_Object(Game_Object* mission_object);
};
