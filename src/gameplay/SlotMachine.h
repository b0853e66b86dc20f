#pragma once

#include <string>
#include <vector>

#include "gameplay/ESlotIconType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Audio_Source;
class SlotUnit;

// A giant slot machine on the walking path: three wheels stopped by stepping on their
// buttons; three equal symbols pay coins. Plays once per level load.
class SlotMachine : public Component
{
public:
    std::string Heart_Sprite = "Slot_Heart";
    std::string Seven_Sprite = "Slot_Seven";
    std::string Cherry_Sprite = "Slot_Cherry";
    std::string Bar_Sprite = "Slot_Bar";
    std::string None_Sprite = "Slot_None";
    std::vector<Ref<SlotUnit>> SlotUnitsList;
    Ref<Game_Object> Gold_Particle;
    std::string JackpotAudio_OnlyCoins;
    std::string JackpotAudio;
    Ref<Audio_Source> JackPot_win_Audio;
    bool IsAllSlotPlayed = false;
    int32_t SlotUnitCounter = 0;
    int32_t MaxSlotUnitNum = 3;
    bool bPlayerEntredSlot = false;
    bool bPlayerExitSlot = false;

    static void Reflect(Reflector& r);

    void Start() override;
    void Fixed_Update() override;
    void On_Trigger_Enter(Collider& other) override;
    void On_Trigger_Exit(Collider& other) override;

    void AddSlot(int icon_index);
    void CheckWinning();
    static ESlotIconType GetTypeByIndex(int index);
    std::string GetIconByType(ESlotIconType type) const;
    // Coins for three of a kind (bars and none pay nothing).
    static int Payout(ESlotIconType type);

private:
    // A lifted foot switches its trigger off, which ends its contact with the zone; whether it
    // walked out shows when it is down again: a foot that landed inside touches the zone anew.
    struct Lifted_Foot
    {
        Ref<Collider> Foot;
        int Steps_Down = 0;
    };
    std::vector<Lifted_Foot> Lifted_Feet;

    static bool Is_Foot(const Collider& other);
    void Foot_Left();
    void Show_Panel(bool show);
};
