/*
 * Turns level progress into a batch of newly unlocked shop items and passes it to the unlock
 * screen. Awake puts the first list in force and a remote config change can swap it;
 * Unlock_Achievements then walks that list, unlocks what the current level allows and shows the
 * result. The caller's callback runs when the screen is done, or straight away if there is nothing
 * to show or no screen. An entry counts as new only while its item is Level_Locked, so the item's
 * state, not a record kept here, decides what is shown.
 */
#include "shop/Achievement_Control.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "shop/Achievement_List.h"
#include "shop/Achievement_Show_Screen.h"
#include "shop/Shop_Control.h"

void Achievement_Control::Reflect(Reflector& r)
{
    r.Field("Achievement_Lists", &Achievement_Control::Achievement_Lists)
        .Field("Achievements", &Achievement_Control::Achievements)
        .Field("Current_Unlocked_Items", &Achievement_Control::Current_Unlocked_Items)
        .Method("Unlock_Achievements", &Achievement_Control::Unlock_Achievements)
        .Method("Unlock_New_Achievements", &Achievement_Control::Unlock_New_Achievements)
        .Method("Use_Achievement_List", &Achievement_Control::Use_Achievement_List);
    // Queries and steps a script may call as well.
    r.Method("Remote_Config_Changed", &Achievement_Control::Remote_Config_Changed);
}
STOMP_REGISTER_COMPONENT(Achievement_Control);

void Achievement_Control::Awake()
{
    // The same object and method pair is used in On_Destroy to take the listener off, so the two
    // calls must change together.
    if (Remote_Config_Control* remote = GDG::Remote_Config_Control.Get())
        remote->Add_Remote_Config_Listener(this, &Achievement_Control::Remote_Config_Changed);
    Use_Achievement_List(0);
}

void Achievement_Control::On_Destroy()
{
    if (Remote_Config_Control* remote = GDG::Remote_Config_Control.Get())
        remote->Remove_Remote_Config_Listener(this, &Achievement_Control::Remote_Config_Changed);
}

bool Achievement_Control::Use_Achievement_List(int index)
{
    // A bad index leaves the set in force untouched and returns false. An empty slot at a valid
    // index still counts as success, but clears the set.
    if (index < 0 || index >= int(Achievement_Lists.size()))
        return false;
    const Achievement_List* list = Achievement_Lists[size_t(index)].Get();
    // The entries are copied, so item names filled in later by the random fallback do not reach
    // the source list, and choosing a list again drops them.
    Achievements = list ? list->Achievements : std::vector<Unlock_Info>{};
    return true;
}

void Achievement_Control::Remote_Config_Changed()
{
    const Remote_Config_Control* remote = GDG::Remote_Config_Control.Get();
    const int value = remote ? remote->Get_Config_Value("t11_level_list") : 0;
    if (!Use_Achievement_List(value))
    {
        Log::Warning("Achievement_Control: Remote config achievement list index is out of range: " +
                     std::to_string(value));
        return;
    }
    Log::Info("Achievement_Control: Remote config achievement list: " + std::to_string(value));
}

void Achievement_Control::Setup_Random_Not_Owned_Shop_Item_With_Level_Locked(Unlock_Info& entry)
{
    Shop_Control* shop = GDG::Shop_Control.Get();
    if (!shop)
        return;
    // Falls back to the first shop item when no unowned one is left, so the entry still gets a
    // name.
    Shop_Item* item = shop->Get_Random_Not_Owned_Shop_Item();
    if (!item && !shop->Shop_Items.empty())
        item = shop->Shop_Items.front().Get();
    if (!item)
        return;
    entry.Shop_Item_Name = item->Name();
    // Every item is already the player's: the fallback stays as it is, nothing is taken away.
    if (item->Is_Available())
        return;
    // The need for a video is kept in Watch_Ads before the state is overwritten, otherwise it
    // would be lost with RV_Locked.
    if (item->State == Shop_Item::e_Item_State::RV_Locked)
        item->Watch_Ads = true;
    // Level_Locked is the state Unlock_New_Achievements looks for next, so the chosen item is
    // released in the same pass.
    item->Set_State_Directly(Shop_Item::e_Item_State::Level_Locked);
}

void Achievement_Control::Unlock_New_Achievements()
{
    Current_Unlocked_Items.clear();
    const Game_Control* game = GDG::Game_Control.Get();
    const int level = game ? game->Current_Level_Index : 0;
    // Iterates by reference because the fallback writes the chosen item's name into the entry.
    for (Unlock_Info& entry : Achievements)
    {
        // At level index 4, entries with an Unlock_Level up to 4 are handled. Skipping instead of
        // stopping means the entries need not be sorted.
        if (entry.Unlock_Level > level)
            continue;
        if (!entry.Shop_Item())
            Setup_Random_Not_Owned_Shop_Item_With_Level_Locked(entry);
        // Asked for again because the fallback may just have named an item; it can still be null,
        // for example when there is no shop.
        Shop_Item* item = entry.Shop_Item();
        if (item && item->State == Shop_Item::e_Item_State::Level_Locked)
        {
            item->Unlock_Item(false);
            Current_Unlocked_Items.push_back(entry);
        }
    }
}

void Achievement_Control::Unlock_Achievements(std::function<void()> show_complete_callback)
{
    Show_Complete_Callback = std::move(show_complete_callback);
    Unlock_New_Achievements();
    UI_Control* ui = GDG::UI_Control.Get();
    Achievement_Show_Screen* screen = ui ? ui->Achievement_Show_Screen.Get() : nullptr;
    if (Current_Unlocked_Items.empty() || !screen)
    {
        // A local copy is called so that the callback may itself start another
        // Unlock_Achievements, which replaces the stored one.
        if (auto callback = Show_Complete_Callback)
            callback();
        return;
    }
    Ref<Achievement_Control> self(this);
    screen->Show_Screen(Current_Unlocked_Items,
                        [self]
                        {
                            Achievement_Control* control = self.Get();
                            if (!control)
                                return;
                            // The screen is looked up again, as it may have gone in the meantime,
                            // and is hidden before the caller continues.
                            if (UI_Control* u = GDG::UI_Control.Get(); u && u->Achievement_Show_Screen)
                                u->Achievement_Show_Screen->Hide_Screen();
                            if (auto callback = control->Show_Complete_Callback)
                                callback();
                        });
}
