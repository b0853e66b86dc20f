/*
 * Carries the game from level to level and keeps the wallet and the save. Start_Level stores the
 * callbacks and loads a level scene beside the game's own; On_Scene_Loaded then links its controls
 * and initialises it, and its end comes back through Level_Completed or Level_Failed.
 * Finish_Current_Level moves the indices on and saves. A valid pair of bonus indices takes
 * precedence over the regular order. Levels points into a list held by the scene, so reordering
 * changes that list itself.
 */
#include "progression/Game_Control.h"

#include <algorithm>
#include <limits>

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Game_Events.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Input_Control.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/SlotMachineSwitcher.h"
#include "missions/Big_Reward_Control.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Async_Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/util/Log.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Level_List.h"
#include "progression/Remote_Config_Control.h"
#include "services/Flying_Banner_Control.h"
#include "services/Message_Popup.h"
#include "services/Rate_Review_Popup.h"
#include "services/Settings_Popup.h"
#include "shop/Not_Enough_Coins_Popup.h"
#include "shop/Not_Enough_Tickets_Popup.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Screen_v02.h"

namespace
{
int Remote_Value(const std::string& key)
{
    // Without a remote config control the value is 0. The callers compare with 1, so the new FTUE,
    // the second level list and the slot machine are then off.
    return GDG::Remote_Config_Control ? GDG::Remote_Config_Control->Get_Config_Value(key) : 0;
}

void Show_Message(const char* text)
{
    if (GDG::UI_Control && GDG::UI_Control->Message_Popup_Control)
        GDG::UI_Control->Message_Popup_Control->Show_Mesage(text);
}

// A scene can only be unloaded while it is loaded; a handle to one being unloaded is spent.
bool Is_Valid_Scene(const Ref<Scene>& scene)
{
    return scene && scene->Is_Loaded();
}
} // namespace

void Game_Control::Reflect(Reflector& r)
{
    r.Field("Current_Scene_Name", &Game_Control::Current_Scene_Name);
    r.Field("Current_Level_Index", &Game_Control::Current_Level_Index);
    r.Field("Current_Bonus_Level_List_Index", &Game_Control::Current_Bonus_Level_List_Index);
    r.Field("Current_Bonus_Level_Index", &Game_Control::Current_Bonus_Level_Index);
    r.Field("Player_Control", &Game_Control::Player_Control);
    r.Field("Level_Control", &Game_Control::Level_Control);
    r.Field("Playing", &Game_Control::Playing);
    r.Field("Level_Lists", &Game_Control::Level_Lists);
    r.Field("Bonus_Levels", &Game_Control::Bonus_Levels);
    r.Field("Levels", &Game_Control::Levels);
    r.Field("Bonus_Levels_Control", &Game_Control::Bonus_Levels_Control);
    r.Field("Is_New_FTUE_Enabled", &Game_Control::Is_New_FTUE_Enabled);
    r.Field("TutLevelNum", &Game_Control::TutLevelNum);
    r.Field("Is_FTUE_Levels_Deleted", &Game_Control::Is_FTUE_Levels_Deleted);
    r.Field("TempFTUELevelsNamesList", &Game_Control::TempFTUELevelsNamesList);
    r.Field("IsForceLoadLevel", &Game_Control::IsForceLoadLevel);
    r.Field("ForcedLevelIndex", &Game_Control::ForcedLevelIndex);
    r.Field("popUpGoldRush", &Game_Control::popUpGoldRush);
    r.Field("popUpASMR", &Game_Control::popUpASMR);
    r.Field("popUpSlipperyGround", &Game_Control::popUpSlipperyGround);
    r.Field("popUpSlotMachine", &Game_Control::popUpSlotMachine);
    r.Field("SlotMachineLDSteps", &Game_Control::SlotMachineLDSteps);
    r.Field("SlotMachineLDStepsCounter", &Game_Control::SlotMachineLDStepsCounter);
    r.Field("Level_Load_Error", &Game_Control::Level_Load_Error);
    r.Field("Level_Loading_Stopped", &Game_Control::Level_Loading_Stopped);
    r.Field("Coins", &Game_Control::Coins);
    r.Field("Current_Level_Coins", &Game_Control::Current_Level_Coins);
    r.Field("Tickets", &Game_Control::Tickets);
    r.Field("Current_Level_Tickets", &Game_Control::Current_Level_Tickets);

    r.Method("Load_Game_State", &Game_Control::Load_Game_State);
    r.Method("Play_Level", &Game_Control::Play_Level);
    r.Method("Finish_Current_Level", &Game_Control::Finish_Current_Level);
    r.Method("Revive_Player", &Game_Control::Revive_Player);
    r.Method("Get_Ready_For_Bonus_Level_List", &Game_Control::Get_Ready_For_Bonus_Level_List);
    r.Method("Level_Completed", &Game_Control::Level_Completed);
    r.Method("Level_Failed", &Game_Control::Level_Failed);
    r.Method("Prepare_Bonus_Level_List", &Game_Control::Prepare_Bonus_Level_List);
    r.Method("Increment_Current_Level_Index", &Game_Control::Increment_Current_Level_Index);
    r.Method("Shuffle_LevelList_Button", &Game_Control::Shuffle_LevelList_Button);
    r.Method("Shuffle_Level_List", &Game_Control::Shuffle_Level_List);
    r.Method("Unset_Links", &Game_Control::Unset_Links);
    r.Method("Remote_Config_Changed", &Game_Control::Remote_Config_Changed);
    r.Method("SetCoins", &Game_Control::SetCoins);
    r.Method("SetTickets", &Game_Control::SetTickets);
    r.Method("SetCurrentLevelCoins", &Game_Control::SetCurrentLevelCoins);
    r.Method("SetCurrentLevelTickets", &Game_Control::SetCurrentLevelTickets);
    r.Method("Earn_Coins", &Game_Control::Earn_Coins);
    r.Method("Earn_Tickets", &Game_Control::Earn_Tickets);
    // Spend_Coins and Spend_Tickets are overloaded, so the cast has to name the one that scripts
    // get: the one without a callback.
    r.Method("Spend_Coins", static_cast<bool (Game_Control::*)(int)>(&Game_Control::Spend_Coins));
    r.Method("Spend_Tickets", static_cast<bool (Game_Control::*)(int, bool)>(&Game_Control::Spend_Tickets));
    r.Method("Lose_Current_Level_Coins_And_Tickets", &Game_Control::Lose_Current_Level_Coins_And_Tickets);
    r.Method("Lose_Current_Level_Tickets", &Game_Control::Lose_Current_Level_Tickets);
    r.Method("Save_Game_Data", &Game_Control::Save_Game_Data);
    // Queries and steps a script may call as well.
    r.Method("Start_Level", &Game_Control::Start_Level);
    r.Method("Get_Real_Level_Index", &Game_Control::Get_Real_Level_Index);
    r.Method("Get_Current_Level_Scene_Name", &Game_Control::Get_Current_Level_Scene_Name);
    r.Method("Is_Bonus_Level_Playing", &Game_Control::Is_Bonus_Level_Playing);
    r.Method("HandleShowingSlotMachine", &Game_Control::HandleShowingSlotMachine);
    r.Method("GetCoins", &Game_Control::GetCoins);
    r.Method("GetTickets", &Game_Control::GetTickets);
    r.Method("GetCurrentLevelCoins", &Game_Control::GetCurrentLevelCoins);
    r.Method("GetCurrentLevelTickets", &Game_Control::GetCurrentLevelTickets);
    r.Method("GetCoinsText", &Game_Control::GetCoinsText);
    r.Method("GetTicketsText", &Game_Control::GetTicketsText);
    r.Method("Load_Game_Data", &Game_Control::Load_Game_Data);
    r.Method("Is_Save_Data_Valid", &Game_Control::Is_Save_Data_Valid);
    r.Method("Prepare_For_The_Next_Regular_Level", &Game_Control::Prepare_For_The_Next_Regular_Level);
    r.Method("Prepare_For_The_Next_Bonus_Level", &Game_Control::Prepare_For_The_Next_Bonus_Level);
    r.Method("Load_Level", &Game_Control::Load_Level);
    r.Method("Start_Audio_Ad_Routine", &Game_Control::Start_Audio_Ad_Routine);
}
STOMP_REGISTER_COMPONENT(Game_Control);

//-----------------------------------------------------------------------------
// Creation
//-----------------------------------------------------------------------------

void Game_Control::Awake()
{
    {
        Engine& engine = Get_Engine();
        // The engine's listeners hold a Ref instead of a bare this, so an event that arrives after
        // this component is gone finds null and does nothing.
        Ref<Game_Control> self(this);
        Scene_Loaded_Listener = engine.Subscribe_Scene_Loaded(
            [self](Scene& scene)
            {
                if (auto* game = self.Get())
                    game->On_Scene_Loaded(scene);
            });
        App_Event_Listener = engine.Subscribe_App_Event(
            [self](Engine::e_App_Event event)
            {
                if (auto* game = self.Get())
                    game->On_App_Event(int(event));
            });
    }
    if (auto* input = GDG::Input_Control.Get())
    {
        input->Add_Pointer_Down_Listener(this);
        input->Add_Pointer_Up_Listener(this);
        input->Add_Drag_Listener(this);
    }
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Add_Remote_Config_Listener(this, &Game_Control::Remote_Config_Changed);
    // The member hides the class of the same name, hence the leading "::". An empty list leaves
    // the reference null, which the bonus methods treat as having no bonus levels.
    Bonus_Levels_Control = Bonus_Levels.empty() ? Ref<::Bonus_Levels_Control>() : Bonus_Levels.front();

    // Taken before anything edits the lists, so the names can be put back whenever the
    // remote values arrive.
    TempFTUELevelsNamesList.clear();
    if (!Level_Lists.empty() && Level_Lists.front())
    {
        const auto& first = Level_Lists.front()->Levels;
        // Clamping to 0 must come before the cast: -1 as a size_t would be huge and take the whole
        // list. With TutLevelNum 3, a list of 10 levels gives 3 names and a list of 2 gives both.
        const size_t n = std::min(first.size(), size_t(std::max(TutLevelNum, 0)));
        TempFTUELevelsNamesList.assign(first.begin(), first.begin() + long(n));
    }
}

void Game_Control::Start()
{
    Is_New_FTUE_Enabled = Remote_Value(Remote_Config_Control::new_ftue) == 1;
    // The remote values may already have arrived (and cut the lists) before this first frame.
    if (!Is_New_FTUE_Enabled && !Is_FTUE_Levels_Deleted)
    {
        Remove_Tutorial_Levels();
        Is_FTUE_Levels_Deleted = true;
    }
    Select_Level_List();
}

void Game_Control::On_Destroy()
{
    Scene_Loaded_Listener.Cancel();
    App_Event_Listener.Cancel();
    // Awake handed the input and remote config controls a plain this, so they must let go of it
    // before the component disappears.
    if (auto* input = GDG::Input_Control.Get())
    {
        input->Remove_Pointer_Down_Listener(this);
        input->Remove_Pointer_Up_Listener(this);
        input->Remove_Drag_Listener(this);
    }
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Remove_Remote_Config_Listener(this, &Game_Control::Remote_Config_Changed);
}

void Game_Control::On_App_Event(int event)
{
    // A phone may end an app in the background without a word, so leaving is when progress is kept.
    const auto what = Engine::e_App_Event(event);
    // Before Load_Game_Data has run, the wallet and the level indices still hold their starting
    // values. Saving them when the app is left that early would overwrite the player's real
    // progress.
    if (Game_Data_Ready &&
        (what == Engine::e_App_Event::Will_Enter_Background || what == Engine::e_App_Event::Will_Quit))
        Save_Game_Data();
}

// Is_FTUE_Levels_Deleted records whether the tutorial levels are out of the lists at the moment. A
// branch acts only when that differs from what the remote value asks for, so a repeated
// notification neither cuts real levels nor inserts the tutorial twice.
void Game_Control::Remote_Config_Changed()
{
    Is_New_FTUE_Enabled = Remote_Value(Remote_Config_Control::new_ftue) == 1;
    if (Is_New_FTUE_Enabled && Is_FTUE_Levels_Deleted)
    {
        Is_FTUE_Levels_Deleted = false;
        for (auto& list : Level_Lists)
        {
            if (!list)
                continue;
            auto& levels = list->Levels;
            // A list that already starts with them (cut by nothing) must not get them twice.
            if (levels.size() >= TempFTUELevelsNamesList.size() &&
                std::equal(TempFTUELevelsNamesList.begin(), TempFTUELevelsNamesList.end(), levels.begin()))
                continue;
            // The names were taken from the first list, yet they go to the front of each list, so
            // the lists are expected to share the same opening levels.
            levels.insert(levels.begin(), TempFTUELevelsNamesList.begin(), TempFTUELevelsNamesList.end());
        }
    }
    else if (!Is_New_FTUE_Enabled && !Is_FTUE_Levels_Deleted)
    {
        Is_FTUE_Levels_Deleted = true;
        Remove_Tutorial_Levels();
    }
    Select_Level_List();
}

void Game_Control::Remove_Tutorial_Levels()
{
    for (auto& list : Level_Lists)
    {
        if (!list)
            continue;
        auto& levels = list->Levels;
        const size_t n = std::min(levels.size(), size_t(std::max(TutLevelNum, 0)));
        levels.erase(levels.begin(), levels.begin() + long(n));
    }
}

// Tries the wanted list, then the first one, then the empty No_Levels, so Levels points at a real
// vector afterwards even in a scene without lists. It is a pointer and not a copy: a later cut or
// shuffle shows through it at once.
void Game_Control::Select_Level_List()
{
    const size_t wanted = Remote_Value(Remote_Config_Control::bonus_levels) == 1 ? 1 : 0;
    if (wanted < Level_Lists.size() && Level_Lists[wanted])
        Levels = &Level_Lists[wanted]->Levels;
    else if (!Level_Lists.empty() && Level_Lists.front())
    {
        Log::Warning("Game_Control: level list " + std::to_string(wanted) + " is missing; playing the first");
        Levels = &Level_Lists.front()->Levels;
    }
    else
    {
        Log::Error("Game_Control: no level list in the scene");
        Levels = &No_Levels;
    }
}

//-----------------------------------------------------------------------------
// Level order
//-----------------------------------------------------------------------------

int Game_Control::Get_Real_Level_Index(int level) const
{
    const int n = int(Active_Levels().size());
    if (n == 0)
        return level;
    // Never negative, so a bad stored index cannot read outside the list.
    const int r = level % n;
    // With 10 levels, 23 gives 3. In C++ -3 % 10 is -3, so adding 10 gives 7. The empty list was
    // handled above because a remainder by 0 is undefined.
    return r < 0 ? r + n : r;
}

std::string Game_Control::Get_Current_Level_Scene_Name() const
{
    const auto& levels = Active_Levels();
    if (levels.empty())
        return "";
    return levels[size_t(Get_Real_Level_Index(Current_Level_Index))];
}

// Builds the order for another pass: the tutorial levels go, the special levels are taken out, the
// rest is shuffled, and the special levels are put back at fixed places. The special ones must be
// out before the shuffle, or they would land at random places as well.
void Game_Control::Shuffle_Level_List()
{
    auto& levels = Active_Levels();
    if (Is_New_FTUE_Enabled && !Is_FTUE_Levels_Deleted)
    {
        // The tutorial levels are played on the first pass only.
        const size_t n = std::min(levels.size(), size_t(std::max(TutLevelNum, 0)));
        levels.erase(levels.begin(), levels.begin() + long(n));
        Is_FTUE_Levels_Deleted = true;
    }
    // Going from the back means that an erase moves only entries that have already been looked at.
    for (int i = int(levels.size()) - 1; i >= 2; --i)
        if (levels[size_t(i)] == "Level_Gold_Rush" || levels[size_t(i)] == "Level_Slippery_Ground")
            levels.erase(levels.begin() + i);
    GDG_Utils::Shuffle_List(levels);
    Current_Level_Index = 0;
    // The size is read again on each turn, so inserted levels count towards the next position.
    // Twelve shuffled levels become fourteen, with "Level_Gold_Rush" at index 5 and
    // "Level_Slippery_Ground" at index 10; index 15 is past the end.
    if (Remote_Value(Remote_Config_Control::bonus_levels) == 1)
        for (size_t i = 0; i < levels.size(); ++i)
            if (i > 0 && i % 5 == 0)
                levels.insert(levels.begin() + long(i),
                              i % 10 == 0 ? "Level_Slippery_Ground" : "Level_Gold_Rush");
}

void Game_Control::Prepare_For_The_Next_Regular_Level()
{
    // With 30 levels, finishing index 29 gives 30, which is one past the end: the list is
    // reshuffled and play goes on at index 0.
    Current_Level_Index += 1;
    if (Current_Level_Index == int(Active_Levels().size()))
        Shuffle_Level_List();
}

bool Game_Control::Is_Bonus_Level_Valid() const
{
    // This test decides between bonus and regular play in loading, finishing and skipping. The
    // pair -1/-1 fails it, which is how "no bonus list" is stored.
    return Bonus_Levels_Control && Bonus_Levels_Control->Is_Bonus_Level_Info_Valid(
                                       Current_Bonus_Level_List_Index, Current_Bonus_Level_Index);
}

void Game_Control::Prepare_For_The_Next_Bonus_Level()
{
    // In a list of 3 levels, index 2 moves to 3, which is not valid, so both indices return to -1.
    // The next load then takes the regular level at Current_Level_Index, which bonus play does not
    // move.
    Current_Bonus_Level_Index += 1;
    if (!Is_Bonus_Level_Valid())
    {
        Current_Bonus_Level_List_Index = -1;
        Current_Bonus_Level_Index = -1;
    }
}

bool Game_Control::Prepare_Bonus_Level_List(std::string list_name)
{
    // An unknown name also ends a bonus list that was in progress, because both indices are
    // cleared before false is returned.
    const int index = Bonus_Levels_Control ? Bonus_Levels_Control->Get_Bonus_Level_List_Index(list_name) : -1;
    if (index < 0)
    {
        Current_Bonus_Level_List_Index = -1;
        Current_Bonus_Level_Index = -1;
        return false;
    }
    Current_Bonus_Level_List_Index = index;
    Current_Bonus_Level_Index = 0;
    return true;
}

void Game_Control::Finish_Current_Level()
{
    // The test must come before the indices move, since it asks which kind of level has just been
    // played.
    if (Is_Bonus_Level_Valid())
        Prepare_For_The_Next_Bonus_Level();
    else
        Prepare_For_The_Next_Regular_Level();
    Save_Game_Data();
}

void Game_Control::Get_Ready_For_Bonus_Level_List(std::string list_name)
{
    // The level must hear that it was skipped while it is still linked; the next Load_Level clears
    // the link.
    if (Level_Control)
        Level_Control->Level_Skipped_With_Bonus_Level();
    if (Prepare_Bonus_Level_List(list_name))
    {
        // The regular level being left counts as passed.
        Prepare_For_The_Next_Regular_Level();
        // Bonus_Levels_Control needs no null check here: Prepare_Bonus_Level_List returns true
        // only after finding the list through it.
        Bonus_Levels_Control->Unlock_Level_List(list_name);
    }
    Save_Game_Data();
}

//-----------------------------------------------------------------------------
// Scenes
//-----------------------------------------------------------------------------

void Game_Control::Load_Game_State()
{
    Load_Game_Data();
    Refresh_Screen();
    // The list may be shorter than when the index was saved. An index past its end gets a new
    // shuffle, which starts at 0. The size is made an int before 1 is taken off, because an
    // unsigned 0 - 1 would wrap to a huge number.
    if (Current_Level_Index > int(Active_Levels().size()) - 1)
        Shuffle_Level_List();
}

void Game_Control::Start_Level(Action level_ready_callback, Action level_completed_callback,
                               Action level_failed_callback)
{
    // Stored before loading, as On_Scene_Loaded calls the first and the end of the level calls one
    // of the others. Skipping a broken level goes straight to Load_Level, so the same callbacks
    // then serve the level that replaces it.
    Level_Ready_Callback = std::move(level_ready_callback);
    Level_Completed_Callback = std::move(level_completed_callback);
    Level_Failed_Callback = std::move(level_failed_callback);
    // The handle is taken now: a retry loads a second copy of the same scene while this one unloads.
    if (Is_Valid_Scene(Current_Level_Scene))
        Start_Routine(Unload_Level_Scene(Current_Level_Scene));
    // Loading does not wait for the unload, so the old and the new scene may exist side by side
    // for a while.
    Load_Level();
}

// The reference is taken by value, so the coroutine keeps its own handle after Current_Level_Scene
// has moved on to the next scene.
Routine Game_Control::Unload_Level_Scene(Ref<Scene> scene)
{
    Engine& engine = Get_Engine();
    const std::shared_ptr<Async_Operation> op = engine.Unload_Scene_Async(scene.Get());
    // A frame loop rather than Wait_Until: g++ 12 mis-counts a capturing lambda built inside
    // a co_await expression.
    while (!op->done)
        co_await Wait_Next_Frame{};
    // Done only after the unload has finished, since until then the old scene may still be using
    // its assets.
    engine.Unload_Unused_Assets();
}

void Game_Control::Load_Level()
{
    // The old links go first. With Player_Control null, Update and the pointer handlers have
    // nobody to drive while the next scene loads.
    Unset_Links();
    Current_Level_Coins = 0;
    Current_Level_Tickets = 0;
    Level_Given_Up = false;
    if (Is_Bonus_Level_Valid())
    {
        // Is_Bonus_Level_Valid has just checked both indices and that the list exists, so neither
        // access needs a check of its own.
        auto* list = Bonus_Levels_Control->Bonus_Level_Lists[size_t(Current_Bonus_Level_List_Index)].Get();
        Current_Scene_Name = list->Bonus_Levels[size_t(Current_Bonus_Level_Index)];
    }
    else
    {
        if (Active_Levels().empty())
        {
            Stop_Level_Loading("Game_Control: the level list is empty, no level to load");
            return;
        }
        Current_Scene_Name = Get_Current_Level_Scene_Name();
        Show_One_Time_Popup("Level_Gold_Rush", "Gold_Rush_PopUp_Done", popUpGoldRush,
                            "Pop up scene gold rush activated");
        Show_One_Time_Popup("Level_ASMR", "ASMR_PopUp_Done", popUpASMR, "Pop up scene ASMR activated");
        Show_One_Time_Popup("Level_Slippery_Ground", "Slyppery_Ground_PopUp_Done", popUpSlipperyGround,
                            "Pop up scene Slyppery Ground activated");
    }
    std::shared_ptr<Async_Operation> op;
    // The result arrives in one of two ways: a loaded scene is reported to On_Scene_Loaded, while
    // a failed load is noticed by Watch_Level_Load through the operation.
    Get_Engine().Load_Scene_Additive(Current_Scene_Name, &op);
    Start_Routine(Watch_Level_Load(std::move(op), Current_Scene_Name));
}

// Both parameters are by value because the coroutine outlives the call that starts it; references
// to the caller's variables would dangle after the first wait.
Routine Game_Control::Watch_Level_Load(std::shared_ptr<Async_Operation> op, std::string name)
{
    while (!op->done)
        co_await Wait_Next_Frame{};
    if (op->failed)
        Skip_Broken_Level(name, op->error);
}

void Game_Control::Skip_Broken_Level(const std::string& name, const std::string& error)
{
    Level_Load_Error = error;
    // The same level failing again means every level in reach has been tried.
    if (std::find(Broken_Levels.begin(), Broken_Levels.end(), name) != Broken_Levels.end())
    {
        Stop_Level_Loading("Game_Control: no level can be loaded; the game cannot go on");
        return;
    }
    // Broken_Levels is emptied once a level links. If a list holds just A and B and neither loads,
    // both are recorded, and the third attempt meets a known name and stops instead of going round
    // for ever.
    Broken_Levels.push_back(name);
    Log::Error("Game_Control: level '" + name + "' cannot be loaded; skipping to the next level");
    Show_Message("A LEVEL COULD NOT LOAD AND WAS SKIPPED");
    // Moves on just as Finish_Current_Level does, but without saving at this point.
    if (Is_Bonus_Level_Valid())
        Prepare_For_The_Next_Bonus_Level();
    else
        Prepare_For_The_Next_Regular_Level();
    Load_Level();
}

void Game_Control::Stop_Level_Loading(const std::string& error)
{
    Log::Error(error);
    // An error left by a failed load says more about the cause, so it is kept. The general text is
    // used when there is none, as with an empty level list.
    if (Level_Load_Error.empty())
        Level_Load_Error = error;
    Level_Loading_Stopped = true;
    Show_Message("NO LEVEL CAN BE LOADED");
    Game_Events::Emit("content_error");
}

void Game_Control::Show_One_Time_Popup(const char* level_name, const char* done_key, Ref<Game_Object>& popup,
                                       const char* log_line)
{
    // The name and the stored key are both checked, so the popup appears at the first load of its
    // level and not again. The keys must stay exactly as spelled, or players who have seen a popup
    // would get it once more.
    auto& store = Store();
    if (Current_Scene_Name != level_name || store.Get_Int(done_key, 0) != 0)
        return;
    if (popup)
        popup->Set_Active(true);
    // Written even when no popup object is set: the first visit to the level uses up the one
    // showing.
    store.Set_Int(done_key, 1);
    Log::Info(log_line);
}

void Game_Control::On_Scene_Loaded(Scene& scene)
{
    // The engine also reports the scene this component lives in. That is not a level, so it must
    // not be linked.
    const Scene* own = Object().Get_Scene();
    if (own && scene.Name() == own->Name())
        return;
    if (!Set_Links(scene))
    {
        Log::Error("Cannot link to level scene !!!");
        // A scene that cannot be played must not hold the game up: it goes, the next one comes.
        Current_Level_Scene = nullptr;
        // Set_Links has already recorded this scene as the current one. Clearing that first keeps
        // the next Start_Level from unloading it a second time.
        Start_Routine(Unload_Level_Scene(Ref<Scene>(&scene)));
        Skip_Broken_Level(scene.Name(),
                          scene.File_Path() +
                              ": /objects: no root object \"Level_Control\" with a Level_Control");
        return;
    }
    // A level has linked, so the search for a playable one is over, and levels that failed earlier
    // may be tried again on a later pass.
    Broken_Levels.clear();
    Level_Loading_Stopped = false;
    // Init_Level runs before Level_Ready_Callback, so the callback finds a level that is linked
    // and initialised. Play itself does not begin here but in Play_Level, which sets Playing.
    Level_Control->Init_Level(GDG_Utils::While_Alive(this, &Game_Control::Level_Completed),
                              GDG_Utils::While_Alive(this, &Game_Control::Level_Failed));
    if (Level_Ready_Callback)
        Level_Ready_Callback();
    if (Player_Control)
        Player_Control->UpdateLegsPosOnGround();
    HandleShowingSlotMachine();
    Game_Events::Emit("level_ready");
}

bool Game_Control::Set_Links(Scene& scene)
{
    // Recorded before the search, so the scene's handle is known even when linking fails.
    Current_Level_Scene = Ref<Scene>(&scene);
    for (size_t i = 0; i < scene.Root_Count(); ++i)
    {
        Game_Object* root = scene.Root(i);
        if (root->Name() != "Level_Control")
            continue;
        // The first root object with the right name decides: if it lacks the component the result
        // is false, and later roots are not tried. The "::" is needed because the member hides the
        // class.
        auto* level = root->Get_Component<::Level_Control>();
        if (!level)
            return false;
        Level_Control = level;
        Player_Control = level->Player_Control;
        GDG::Level_Control = Level_Control;
        GDG::Player_Control = Player_Control;
        return true;
    }
    return false;
}

// The members and the GDG globals are cleared together, so that code going through either does not
// reach the old level. Current_Level_Scene stays, because it is not a link into the level but the
// handle for unloading it.
void Game_Control::Unset_Links()
{
    Player_Control = nullptr;
    Level_Control = nullptr;
    GDG::Player_Control = nullptr;
    GDG::Level_Control = nullptr;
}

void Game_Control::HandleShowingSlotMachine()
{
    if (Remote_Value(Remote_Config_Control::slot_machine) != 1)
    {
        Log::Info("Slot machine cohort is disabled");
        return;
    }
    auto* machine = Get_Engine().Find_First_Object_Of_Type<SlotMachineSwitcher>();
    // Counts levels, not machines: it goes up on a level without one too, and returns to 0 only
    // when a machine is shown. With SlotMachineLDSteps at 3, a machine on the second level is held
    // back; if the third level has none, one on the fourth is shown.
    SlotMachineLDStepsCounter += 1;
    if (!machine)
    {
        Log::Info("Didn't found a slot machine");
        return;
    }
    if (SlotMachineLDStepsCounter < SlotMachineLDSteps)
    {
        Log::Info("Found a slot machine but we can't show it yet!");
        return;
    }
    Log::Info("Found a slot machine and we can show it");
    machine->SetSlotMachineVisibility(true);
    SlotMachineLDStepsCounter = 0;
    auto& store = Store();
    // The explanation is shown once per store. Here the key is written only if the popup object
    // exists, unlike in Show_One_Time_Popup.
    if (popUpSlotMachine && store.Get_Int("Slot_Machine_PopUp_Done", 0) == 0)
    {
        popUpSlotMachine->Set_Active(true);
        store.Set_Int("Slot_Machine_PopUp_Done", 1);
        Log::Info("Pop up slot machine explained");
    }
}

Routine Game_Control::Start_Audio_Ad_Routine()
{
    co_await Wait_Seconds{1.0f};
    Services::Audio_Ads().Play_Skippable_Ad(true, 3.0f, {});
}

//-----------------------------------------------------------------------------
// Play
//-----------------------------------------------------------------------------

void Game_Control::Play_Level()
{
    if (GDG::UI_Control && GDG::UI_Control->Flying_Banner_Control)
        GDG::UI_Control->Flying_Banner_Control->LoadCrossPromoAdImage();
    if (Level_Control)
        Level_Control->Revive();
    // Playing is the gate for Update, Fixed_Update and the pointer handlers: until it is set, the
    // player gets neither frames nor input.
    Playing = true;
}

void Game_Control::Level_Completed()
{
    // Cleared before the callback runs. The callback may start play again, and clearing the flag
    // afterwards would undo that.
    Playing = false;
    if (Level_Completed_Callback)
        Level_Completed_Callback();
    Game_Events::Emit("level_completed");
}

void Game_Control::Level_Failed()
{
    Playing = false;
    if (Level_Failed_Callback)
        Level_Failed_Callback();
    Game_Events::Emit("level_failed");
}

// Replaces the failed player with a fresh copy of the template at the same distance along the
// level. The checks and the copying come before the old player is touched, so a false result
// leaves it linked. Playing is not changed here; Play_Level turns it on again.
bool Game_Control::Revive_Player()
{
    ::Player_Control* old_player = Player_Control.Get();
    ::Level_Control* level = Level_Control.Get();
    if (!old_player || !level)
    {
        Log::Error("Revive: no level is linked");
        return false;
    }
    Game_Object* player_template = GDG::Settings ? GDG::Settings->Player_Control_Template.Get() : nullptr;
    if (!player_template)
    {
        Log::Error("Revive: Settings has no Player_Control_Template");
        return false;
    }

    Crush_Object* failed = old_player->Failed_On.Get();
    // Below ground the failing object cannot be stood on: go on at the next safe one.
    Crush_Object* spot = failed;
    // An object at y = -0.2 counts as sunk and the next safe one is used, while one at y = 0 is
    // kept. If no safe one follows, the failed object's own place still serves.
    if (failed && failed->Get_Transform().Position().y < -0.05f)
        if (Crush_Object* next = level->Find_Next_Safe_Crush_Object(failed))
            spot = next;
    const float z = spot ? spot->Get_Transform().Position().z : old_player->Get_Transform().Position().z;

    // Only z is carried over; x and y start at 0, whatever the old player's were.
    Game_Object* copy = Instantiate(*player_template, Vec3(0, 0, z), Quat::Identity(), &level->Object());
    ::Player_Control* fresh = copy ? copy->Get_Component_In_Children<::Player_Control>(true) : nullptr;
    if (!fresh)
    {
        Log::Error("Revive: the player template has no Player_Control");
        if (copy)
            Destroy(copy);
        return false;
    }
    // The template is the same for every level, so what kind of level this is has to be copied
    // from the old player.
    fresh->isGoldRushLevel = old_player->isGoldRushLevel;
    fresh->isSlipperyGroundLevel = old_player->isSlipperyGroundLevel;
    // Destroyed only now, since its position was needed for the new player and the earlier
    // failures had to leave the level as it was.
    if (failed)
        Destroy(&failed->Object());
    // The member, the global and the level's own link must all name the new player before the old
    // object is destroyed.
    Player_Control = fresh;
    GDG::Player_Control = fresh;
    level->Reset_Player_Control(fresh);
    Destroy(&old_player->Object());
    return true;
}

void Game_Control::Update()
{
    if (Playing && Player_Control)
        Player_Control->Update_Player_Control();
}

void Game_Control::Fixed_Update()
{
    if (Playing && Player_Control)
        Player_Control->Fixed_Update_Player_Control();
}

void Game_Control::On_Pointer_Down(Vec2 pos)
{
    if (Playing && Player_Control)
        Player_Control->On_Pointer_Down(pos);
}

void Game_Control::On_Pointer_Up(Vec2 pos)
{
    if (Playing && Player_Control)
        Player_Control->On_Pointer_Up(pos);
}

void Game_Control::On_Drag(Vec2 delta)
{
    if (Playing && Player_Control)
        Player_Control->On_Drag(delta);
}

//-----------------------------------------------------------------------------
// Wallet
//-----------------------------------------------------------------------------

int32_t Game_Control::Saturating_Add(int32_t balance, int64_t amount)
{
    // The sum is made in 64 bits and then cut to the int32 range: 2147483000 + 1000 gives
    // 2147483647 instead of wrapping below zero. The 64-bit amount also lets callers negate the
    // lowest int without overflow.
    const int64_t sum = int64_t(balance) + amount;
    return int32_t(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Game_Control::Refresh_Screen()
{
    if (GDG::UI_Control && GDG::UI_Control->Game_Screen)
        GDG::UI_Control->Game_Screen->Update_Screen();
}

void Game_Control::Earn_Coins(int amount, bool add_current_lvl_coins)
{
    // Once a level has been given up, its late earnings are dropped; earnings not tied to the
    // level still count.
    if (add_current_lvl_coins && Level_Given_Up)
        return;
    Coins = Saturating_Add(Coins, amount);
    // This tally is what giving up takes back. From 100 coins, earning 30 in the level gives 130
    // with a tally of 30, and Lose_Current_Level_Coins_And_Tickets returns the balance to 100.
    if (add_current_lvl_coins)
        Current_Level_Coins = Saturating_Add(Current_Level_Coins, amount);
    Refresh_Screen();
}

void Game_Control::Earn_Tickets(int amount, bool add_current_lvl_tickets)
{
    if (add_current_lvl_tickets && Level_Given_Up)
        return;
    Tickets = Saturating_Add(Tickets, amount);
    if (add_current_lvl_tickets)
        Current_Level_Tickets = Saturating_Add(Current_Level_Tickets, amount);
    Refresh_Screen();
}

bool Game_Control::Spend_Coins(int amount)
{
    // An exact balance is enough: 50 coins pay a price of 50. On failure the balance is left
    // alone.
    if (Coins < amount)
    {
        Show_Message("NOT ENOUGH COINS!");
        return false;
    }
    Coins = Saturating_Add(Coins, -int64_t(amount));
    Refresh_Screen();
    Game_Events::Emit("coins_spent:" + std::to_string(amount));
    return true;
}

bool Game_Control::Spend_Coins(int amount, Action callback_after_ad_watch)
{
    // The callback goes to the popup only when coins are short. After a successful payment it is
    // not called, so the caller must act on the returned true.
    if (Coins < amount)
    {
        if (GDG::UI_Control && GDG::UI_Control->Not_Enough_Coins_Popup)
            GDG::UI_Control->Not_Enough_Coins_Popup->Show_Offer(amount, std::move(callback_after_ad_watch));
        return false;
    }
    Coins = Saturating_Add(Coins, -int64_t(amount));
    Refresh_Screen();
    Game_Events::Emit("coins_spent:" + std::to_string(amount));
    return true;
}

bool Game_Control::Spend_Tickets(int amount, bool show_message)
{
    if (Tickets < amount)
    {
        if (show_message)
            Show_Message("NOT ENOUGH TICKETS!");
        return false;
    }
    Tickets = Saturating_Add(Tickets, -int64_t(amount));
    Refresh_Screen();
    return true;
}

bool Game_Control::Spend_Tickets(int amount, int rv_ticket_offer, Action callback_after_ad_watch)
{
    if (Tickets < amount)
    {
        // The offer is the number of tickets the popup proposes, and has no effect on the price.
        // The callback is the way to repeat the purchase after the ad.
        if (GDG::UI_Control && GDG::UI_Control->Not_Enough_Tickets_Popup)
            GDG::UI_Control->Not_Enough_Tickets_Popup->Show_Offer(rv_ticket_offer,
                                                                  std::move(callback_after_ad_watch));
        return false;
    }
    Tickets = Saturating_Add(Tickets, -int64_t(amount));
    Refresh_Screen();
    return true;
}

void Game_Control::Lose_Current_Level_Coins_And_Tickets()
{
    Coins = Saturating_Add(Coins, -int64_t(Current_Level_Coins));
    Tickets = Saturating_Add(Tickets, -int64_t(Current_Level_Tickets));
    // From here until the next Load_Level, earnings marked as the level's are refused, so a coin
    // that lands late cannot undo the loss.
    Level_Given_Up = true;
    Refresh_Screen();
}

void Game_Control::Lose_Current_Level_Tickets()
{
    // Only the level's tickets are taken back. Its coins stay, and since Level_Given_Up is not
    // set, later earnings in the level still count.
    Tickets = Saturating_Add(Tickets, -int64_t(Current_Level_Tickets));
    Refresh_Screen();
}

//-----------------------------------------------------------------------------
// Save data
//-----------------------------------------------------------------------------

void Game_Control::Save_Game_Data()
{
    auto& store = Store();
    // A record whose owner is missing keeps what the store holds rather than being wiped.
    auto record = [&store](const char* key, auto* owner)
    { return owner ? owner->Get_Save_Data() : store.Get_String(key); };
    UI_Control* ui = GDG::UI_Control.Get();
    ::Daily_Mission_Control* missions = GDG::Daily_Mission_Control.Get();
    // The records are gathered before the batch opens, so the batch itself does nothing but write
    // finished values.
    const std::string shop_data = record("Shop_Data", GDG::Shop_Control.Get());
    const std::string shop_screen_data =
        record("Shop_Screen_v02_Data", ui ? ui->Shop_Screen_v02.Get() : nullptr);
    const std::string bonus_data = record("Bonus_Levels_Control_Data", Bonus_Levels_Control.Get());
    const std::string mission_data = record("Daily_Mission_Data", missions);
    const std::string big_reward_data =
        record("Big_Reward_Data", missions ? missions->Big_Reward_Control.Get() : nullptr);

    const bool saved = store.Write_Batch(
        [&]
        {
            store.Set_Int("Coins", Coins);
            store.Set_Int("Tickets", Tickets);
            store.Set_Int("Current_Level_Index", Current_Level_Index);
            store.Set_String("Shop_Data", shop_data);
            store.Set_String("Shop_Screen_v02_Data", shop_screen_data);
            store.Set_Int("Current_Bonus_Level_List_Index", Current_Bonus_Level_List_Index);
            store.Set_Int("Current_Bonus_Level_Index", Current_Bonus_Level_Index);
            store.Set_String("Bonus_Levels_Control_Data", bonus_data);
            store.Set_String("Daily_Mission_Data", mission_data);
            store.Set_String("Big_Reward_Data", big_reward_data);
            // Written in the same batch as the data it vouches for. Is_Save_Data_Valid compares it
            // on loading, so raising Save_Data_Version makes the game ignore saves written under
            // the old number.
            store.Set_Int("Save_Data_Version", Save_Data_Version);
        });
    if (!saved)
    {
        // Alert reaches the terminal even while it is quiet. The return also skips the "saved"
        // event, so its listeners hear of successful saves only.
        Log::Alert("Game data could not be saved; the previous save is kept");
        return;
    }
    Log::Info("Game Data Saved!");
    Game_Events::Emit("saved");
}

bool Game_Control::Is_Save_Data_Valid() const
{
    // A store that was never saved reads as 0, so Save_Data_Version must not be 0 if a fresh
    // install is to count as having no save.
    if (Store().Read_Int("Save_Data_Version", 0) == Save_Data_Version)
        return true;
    Log::Warning("Game data invalid!");
    return false;
}

void Game_Control::Load_Game_Data()
{
    // A development setting that must hold on every start, a fresh install included.
    if (IsForceLoadLevel)
        Current_Level_Index = ForcedLevelIndex;
    // Set even when no valid save follows, because a new player's progress must be saved too when
    // the app is left.
    Game_Data_Ready = true;
    if (!Is_Save_Data_Valid())
        return;
    auto& store = Store();
    // A wallet below zero could never pay again; it is a damaged save, not a debt.
    auto balance = [&store](const char* key)
    {
        const int value = store.Read_Int(key, 0);
        if (value >= 0)
            return value;
        Log::Warning(std::string("Stored \"") + key + "\" is " + std::to_string(value) +
                     ", below 0; using 0");
        return 0;
    };
    Coins = balance("Coins");
    Tickets = balance("Tickets");
    // The stored index is used only while the current one is still 0, so a start level set
    // beforehand wins over the save.
    if (!IsForceLoadLevel && Current_Level_Index == 0)
        Current_Level_Index = store.Read_Int("Current_Level_Index", 0);
    if (Current_Level_Index < 0)
    {
        // Counting up from far below the list would replay levels for ever; past its end the
        // list is reshuffled (Load_Game_State).
        Log::Warning("Stored level index " + std::to_string(Current_Level_Index) +
                     " is below 0; starting at 0");
        Current_Level_Index = 0;
    }
    if (GDG::Shop_Control)
        GDG::Shop_Control->Set_Save_Data(store.Get_String("Shop_Data"));
    UI_Control* ui = GDG::UI_Control.Get();
    if (ui && ui->Shop_Screen_v02)
        ui->Shop_Screen_v02->Set_Save_Data(store.Get_String("Shop_Screen_v02_Data"));
    // Save_Game_Data does not write this key, so a change to the rating is not stored by its
    // batch.
    if (ui && ui->Rate_Review_Popup)
        ui->Rate_Review_Popup->Rating_Complete = store.Read_Int("Rate_Review_Popup_Data", 0);
    if (ui && ui->Settings_Popup)
        ui->Settings_Popup->Load_Settings_On_Game_Start();
    // The default of -1 means "no bonus list", so a save without these keys resumes regular play.
    Current_Bonus_Level_List_Index = store.Read_Int("Current_Bonus_Level_List_Index", -1);
    Current_Bonus_Level_Index = store.Read_Int("Current_Bonus_Level_Index", -1);
    if (Is_Bonus_Level_Playing() && !Is_Bonus_Level_Valid())
    {
        // A list that no longer exists must not keep the player out of the regular flow.
        Log::Warning("Stored bonus level " + std::to_string(Current_Bonus_Level_List_Index) + "/" +
                     std::to_string(Current_Bonus_Level_Index) + " does not exist; regular levels resume");
        Current_Bonus_Level_List_Index = -1;
        Current_Bonus_Level_Index = -1;
    }
    // Merged by list name into what the scene holds, so a list that is already owned there stays
    // owned.
    if (Bonus_Levels_Control)
        Bonus_Levels_Control->Set_Save_Data(store.Get_String("Bonus_Levels_Control_Data"));
    ::Daily_Mission_Control* missions = GDG::Daily_Mission_Control.Get();
    if (missions)
        missions->Set_Save_Data(store.Get_String("Daily_Mission_Data"));
    // Reached through the mission control, so without one this record is not read; Save_Game_Data
    // then writes back the text the store already holds.
    if (missions && missions->Big_Reward_Control)
        missions->Big_Reward_Control->Set_Save_Data(store.Get_String("Big_Reward_Data"));
    Log::Info("Game Data Loaded! coins=" + std::to_string(Coins));
}
