#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Drag_Listener.h"
#include "gameplay/Pointer_Down_Listener.h"
#include "gameplay/Pointer_Up_Listener.h"
#include "platform/external/Listener_List.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Scene;
class Game_Object;
struct Async_Operation;
class Level_List;
class Bonus_Levels_Control;
class Player_Control;
class Level_Control;

// Progression: which level comes next, loading and linking its scene, play on and off,
// revives, the wallet of coins and tickets, and the main save.
class Game_Control : public Component,
                     public Pointer_Down_Listener,
                     public Pointer_Up_Listener,
                     public Drag_Listener
{
public:
    using Action = std::function<void()>;

    //--- Levels and scenes
    Ref<Scene> Current_Level_Scene;
    std::string Current_Scene_Name;
    int Current_Level_Index = 0;
    int Current_Bonus_Level_List_Index = -1;
    int Current_Bonus_Level_Index = -1;
    Ref<::Player_Control> Player_Control;
    Ref<::Level_Control> Level_Control;
    bool Playing = false;
    std::vector<Ref<Level_List>> Level_Lists;
    std::vector<Ref<::Bonus_Levels_Control>> Bonus_Levels;
    // The Levels of one entry of Level_Lists itself: every edit changes that list in place.
    std::vector<std::string>* Levels = &No_Levels;
    Ref<::Bonus_Levels_Control> Bonus_Levels_Control;
    Action Level_Ready_Callback;
    Action Level_Completed_Callback;
    Action Level_Failed_Callback;
    bool Is_New_FTUE_Enabled = false;
    int TutLevelNum = 7;
    bool Is_FTUE_Levels_Deleted = false;
    std::vector<std::string> TempFTUELevelsNamesList;
    bool IsForceLoadLevel = false;
    int ForcedLevelIndex = 3;
    Ref<Game_Object> popUpGoldRush;
    Ref<Game_Object> popUpASMR;
    Ref<Game_Object> popUpSlipperyGround;
    // Says how the slot machine is played, the first time one stands in a level.
    Ref<Game_Object> popUpSlotMachine;
    int SlotMachineLDSteps = 3;
    int SlotMachineLDStepsCounter = 0;
    // Why the last level that could not load was refused ("" while every level loaded).
    std::string Level_Load_Error;
    // Set when no level of the list can be loaded: the game cannot go on.
    bool Level_Loading_Stopped = false;

    //--- Wallet (32-bit; earning saturates instead of wrapping)
    int32_t Coins = 0;
    int32_t Current_Level_Coins = 0;
    int32_t Tickets = 0;
    int32_t Current_Level_Tickets = 0;

    //--- Save data
    static constexpr int Save_Data_Version = 3;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fixed_Update() override;
    void On_Destroy() override;

    //--- Called by the section flow
    void Load_Game_State();
    void Start_Level(Action level_ready_callback, Action level_completed_callback,
                     Action level_failed_callback);
    void Play_Level();
    void Finish_Current_Level();
    // False, with an error line, when no new player could be put in place.
    bool Revive_Player();
    void Get_Ready_For_Bonus_Level_List(std::string list_name);

    //--- Called by the level
    void Level_Completed();
    void Level_Failed();

    //--- Queries and small operations
    int Get_Real_Level_Index(int level) const;
    std::string Get_Current_Level_Scene_Name() const;
    bool Prepare_Bonus_Level_List(std::string list_name);
    void Increment_Current_Level_Index() { Prepare_For_The_Next_Regular_Level(); }
    void Shuffle_LevelList_Button() { Shuffle_Level_List(); }
    void Unset_Links();
    void Shuffle_Level_List();
    bool Is_Bonus_Level_Playing() const
    {
        return Current_Bonus_Level_List_Index != -1 || Current_Bonus_Level_Index != -1;
    }
    // A tutorial level of the first pass is being played (they stand at the head of the list).
    bool Is_Tutorial_Level_Playing() const
    {
        return Is_New_FTUE_Enabled && !Is_FTUE_Levels_Deleted && !Is_Bonus_Level_Playing() &&
               Current_Level_Index >= 0 && Current_Level_Index < TutLevelNum;
    }
    void Remote_Config_Changed();
    void HandleShowingSlotMachine();
    Routine Start_Audio_Ad_Routine();

    //--- Input, forwarded to the player only while playing
    void On_Pointer_Down(Vec2 pos) override;
    void On_Pointer_Up(Vec2 pos) override;
    void On_Drag(Vec2 delta) override;

    //--- Wallet
    int GetCoins() const { return Coins; }
    int GetTickets() const { return Tickets; }
    int GetCurrentLevelCoins() const { return Current_Level_Coins; }
    int GetCurrentLevelTickets() const { return Current_Level_Tickets; }
    std::string GetCoinsText() const { return std::to_string(Coins); }
    std::string GetTicketsText() const { return std::to_string(Tickets); }
    void SetCoins(int Value) { Coins = Value; }
    void SetTickets(int Value) { Tickets = Value; }
    void SetCurrentLevelCoins(int Value) { Current_Level_Coins = Value; }
    void SetCurrentLevelTickets(int Value) { Current_Level_Tickets = Value; }
    void Earn_Coins(int amount, bool add_current_lvl_coins);
    void Earn_Tickets(int amount, bool add_current_lvl_tickets);
    bool Spend_Coins(int amount);
    bool Spend_Coins(int amount, Action callback_after_ad_watch);
    bool Spend_Tickets(int amount, bool show_message);
    bool Spend_Tickets(int amount, int rv_ticket_offer, Action callback_after_ad_watch);
    void Lose_Current_Level_Coins_And_Tickets();
    void Lose_Current_Level_Tickets();

    //--- Save data
    // All keys of the main save in one transaction: a crash leaves the old save or the new one.
    void Save_Game_Data();

    // Adds without wrapping past the 32-bit range.
    static int32_t Saturating_Add(int32_t balance, int64_t amount);

private:
    std::vector<std::string> No_Levels;
    // The attempt's earnings were taken back; a foot still sliding through the abandoned level
    // earns nothing more for it until the next level loads.
    bool Level_Given_Up = false;
    Subscription Scene_Loaded_Listener;
    Subscription App_Event_Listener;
    // Until the save has been read at start-up, writing it would replace it with defaults.
    bool Game_Data_Ready = false;
    void On_App_Event(int event);

    std::vector<std::string>& Active_Levels() { return *Levels; }
    const std::vector<std::string>& Active_Levels() const { return *Levels; }
    void Select_Level_List();
    void Remove_Tutorial_Levels();
    void Load_Level();
    void Show_One_Time_Popup(const char* level_name, const char* done_key, Ref<Game_Object>& popup,
                             const char* log_line);
    void On_Scene_Loaded(Scene& scene);
    bool Set_Links(Scene& scene);
    Routine Unload_Level_Scene(Ref<Scene> scene);
    Routine Watch_Level_Load(std::shared_ptr<Async_Operation> op, std::string name);
    // A level that cannot load or link is passed over for the next one, once per level.
    void Skip_Broken_Level(const std::string& name, const std::string& error);
    void Stop_Level_Loading(const std::string& error);
    std::vector<std::string> Broken_Levels; // failed since a level last loaded
    void Prepare_For_The_Next_Regular_Level();
    void Prepare_For_The_Next_Bonus_Level();
    bool Is_Bonus_Level_Valid() const;
    void Refresh_Screen();
    void Load_Game_Data();
    bool Is_Save_Data_Valid() const;
};
