/*
 * Keeps the shop's current items, tells listeners about changes, and converts the items' states to
 * and from a JSON save. One entry of Shop_Lists is in force at a time: Use_Shop_List refills
 * Shop_Items from it, and the lookup, the random pick and the save work on Shop_Items alone. Awake
 * begins with list 0, and the remote configuration may switch it later. Shop_Change_Listeners hear
 * of a switched catalogue or a loaded save, Item_Change_Listeners of a single item's state.
 */
#include "shop/Shop_Control.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Json_Record.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "progression/Remote_Config_Control.h"

namespace
{
// One saved item. Its state is written as a plain integer, so reordering e_Item_State would change
// what existing saves mean.
struct Shop_Item_Data
{
    std::string Item_Name;
    int Item_State = 0;
};
STOMP_JSON_RECORD(Shop_Item_Data, Item_Name, Item_State)

struct Shop_Data
{
    std::vector<Shop_Item_Data> Shop_Items;
};
STOMP_JSON_RECORD(Shop_Data, Shop_Items)

// Depth first, a parent before its children; objects switched off are not searched.
void Collect_Items(const Game_Object& o, std::vector<Ref<Shop_Item>>& out)
{
    // Starts with the children: the root's own active flag is not tested, so a catalogue whose
    // root is switched off is still searched.
    for (size_t i = 0; i < o.Child_Count(); ++i)
    {
        const Game_Object* child = o.Child(i);
        if (!child->Active_Self())
            continue;
        for (Shop_Item* item : child->Get_Components<Shop_Item>())
            out.emplace_back(item);
        Collect_Items(*child, out);
    }
}
} // namespace

void Shop_Control::Reflect(Reflector& r)
{
    r.Field("Shop_Lists", &Shop_Control::Shop_Lists)
        .Field("Shop_Items", &Shop_Control::Shop_Items)
        .Method("Set_Save_Data", &Shop_Control::Set_Save_Data)
        .Method("Use_Shop_List", &Shop_Control::Use_Shop_List)
        .Method("Call_Shop_List_Change_Listeners", &Shop_Control::Call_Shop_List_Change_Listeners);
    // Queries and steps a script may call as well.
    r.Method("Item_Sate_Changed", &Shop_Control::Item_Sate_Changed);
    r.Method("Get_Shop_Items", &Shop_Control::Get_Shop_Items);
    r.Method("Get_Shop_Item_With_Name", &Shop_Control::Get_Shop_Item_With_Name);
    r.Method("Get_Random_Not_Owned_Shop_Item", &Shop_Control::Get_Random_Not_Owned_Shop_Item);
    r.Method("Get_Save_Data", &Shop_Control::Get_Save_Data);
    r.Method("Remote_Config_Changed", &Shop_Control::Remote_Config_Changed);
}
STOMP_REGISTER_COMPONENT(Shop_Control);

void Shop_Control::Awake()
{
    if (Remote_Config_Control* remote = GDG::Remote_Config_Control.Get())
        remote->Add_Remote_Config_Listener(this, &Shop_Control::Remote_Config_Changed);
    // Fills the items without calling the listeners; a later remote change does call them.
    if (!Shop_Lists.empty())
        Use_Shop_List(0);
}

void Shop_Control::On_Destroy()
{
    // Undoes the registration from Awake, so that the remote control does not keep a callback to a
    // destroyed shop.
    if (Remote_Config_Control* remote = GDG::Remote_Config_Control.Get())
        remote->Remove_Remote_Config_Listener(this, &Shop_Control::Remote_Config_Changed);
}

// With three lists, 0 to 2 are accepted; 3 or -1 returns false and leaves the current items in
// place. A valid index whose entry is unset returns true with no items.
bool Shop_Control::Use_Shop_List(int index)
{
    if (index < 0 || index >= int(Shop_Lists.size()))
        return false;
    // Drops only the references. The items stay in their catalogue, and switching back collects
    // them again.
    Shop_Items.clear();
    if (const Game_Object* root = Shop_Lists[size_t(index)].Get())
        Collect_Items(*root, Shop_Items);
    return true;
}

void Shop_Control::Remote_Config_Changed()
{
    const Remote_Config_Control* remote = GDG::Remote_Config_Control.Get();
    // Without a remote control the value is 0, the same list Awake starts with.
    const int value = remote ? remote->Get_Config_Value("t11_level_list") : 0;
    if (!Use_Shop_List(value))
    {
        // The list in force stays, and since nothing changed the listeners are not called.
        Log::Warning("Shop_Control: Remote config shop list index is out of range: " + std::to_string(value));
        return;
    }
    Log::Info("Shop_Control: Remote config shop list: " + std::to_string(value));
    // What the characters wear follows the new catalogue; no item changed state.
    Call_Shop_List_Change_Listeners();
}

void Shop_Control::Call_Shop_List_Change_Listeners()
{
    Shop_Change_Listeners.Call();
}

void Shop_Control::Item_Sate_Changed(Shop_Item* item)
{
    if (!item)
        return;
    const std::string name = item->Name();
    // Listeners get the name and the state the item has now, so its new state must be set before
    // this method is called.
    Item_Change_Listeners.Call(name, item->State);
}

// Searches the list in force only, so an item of another catalogue gives null. If two items share
// a name, the first one collected wins.
Shop_Item* Shop_Control::Get_Shop_Item_With_Name(const std::string& name) const
{
    for (const Ref<Shop_Item>& ref : Shop_Items)
        if (Shop_Item* item = ref.Get(); item && item->Name() == name)
            return item;
    return nullptr;
}

Shop_Item* Shop_Control::Get_Random_Not_Owned_Shop_Item() const
{
    std::vector<Shop_Item*> not_owned;
    for (const Ref<Shop_Item>& ref : Shop_Items)
        if (Shop_Item* item = ref.Get(); item && !item->Is_Available())
            not_owned.push_back(item);
    // Leaves before the draw, because an empty list has no index to pick.
    if (not_owned.empty())
        return nullptr;
    // The upper bound must be exclusive for the index to fit: with three candidates, Range(0, 3)
    // has to give 0, 1 or 2.
    return not_owned[size_t(Random::Range(0, int(not_owned.size())))];
}

std::string Shop_Control::Get_Save_Data() const
{
    Shop_Data data;
    // Covers the list in force only; unset references are passed over.
    for (const Ref<Shop_Item>& ref : Shop_Items)
        if (const Shop_Item* item = ref.Get())
            data.Shop_Items.push_back({item->Name(), int(item->State)});
    return To_Json(data);
}

void Shop_Control::Set_Save_Data(const std::string& data_str)
{
    std::optional<Shop_Data> data = From_Json<Shop_Data>(data_str, "Shop_Data");
    // Text that cannot be read as a save changes no item and calls no listener.
    if (!data)
        return;
    for (const Shop_Item_Data& entry : data->Shop_Items)
    {
        Shop_Item* item = Get_Shop_Item_With_Name(entry.Item_Name);
        // A saved name that the current list does not have is skipped. Items the save does not
        // mention keep their state.
        if (!item)
            continue;
        // Tested before the cast below, which would accept the number unchecked. A state of -1 or
        // State_Count itself is refused, and the remaining entries are still applied.
        if (entry.Item_State < 0 || entry.Item_State >= Shop_Item::State_Count)
        {
            Log::Warning("Shop_Data: " + entry.Item_Name + " has no state " +
                         std::to_string(entry.Item_State) + "; it keeps " +
                         Type_Of<Shop_Item::e_Item_State>()->Enum_Name(int(item->State)));
            continue;
        }
        item->Set_State_Directly(Shop_Item::e_Item_State(entry.Item_State));
    }
    // The characters dress in what was stored; the item listeners hear nothing.
    Call_Shop_List_Change_Listeners();
}
