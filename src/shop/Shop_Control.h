#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Component_Listener_List.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"

class Game_Object;

// The shop service: holds the current catalogue (the items beneath one of the alternative
// roots, chosen by the remote configuration), tells its listeners every state change of an
// item, finds items by name or at random, and writes and reads the shop's save record.
class Shop_Control : public Component
{
public:
    // Each listener is a component and one of its methods; two are the same when both match.
    using Item_Change_Listener_List = Component_Listener_List<const std::string&, Shop_Item::e_Item_State>;
    using Shop_List_Change_Listener_List = Component_Listener_List<>;

    std::vector<Ref<Game_Object>> Shop_Lists;
    std::vector<Ref<Shop_Item>> Shop_Items;
    Shop_List_Change_Listener_List Shop_Change_Listeners;
    Item_Change_Listener_List Item_Change_Listeners;

    static void Reflect(Reflector& r);

    void Awake() override;
    void On_Destroy() override;

    // The listener is a method taking (item name, state): any text and state parameter types.
    template <class T, class A, class B> void Add_Item_Change_Listener(T* owner, void (T::*method)(A, B));
    template <class T, class A, class B> void Remove_Item_Change_Listener(T* owner, void (T::*method)(A, B));
    template <class T> void Add_Shop_List_Change_Listener(T* owner, void (T::*method)());
    template <class T> void Remove_Shop_List_Change_Listener(T* owner, void (T::*method)());

    void Item_Sate_Changed(Shop_Item* item);
    const std::vector<Ref<Shop_Item>>& Get_Shop_Items() const { return Shop_Items; }
    Shop_Item* Get_Shop_Item_With_Name(const std::string& name) const;
    Shop_Item* Get_Random_Not_Owned_Shop_Item() const;
    std::string Get_Save_Data() const;
    void Set_Save_Data(const std::string& data_str);

    // Takes the items beneath Shop_Lists[index] as the catalogue; false for an index out of range.
    bool Use_Shop_List(int index);
    void Remote_Config_Changed();
    void Call_Shop_List_Change_Listeners();
};

template <class T, class A, class B>
void Shop_Control::Add_Item_Change_Listener(T* owner, void (T::*method)(A, B))
{
    static_assert(std::is_base_of_v<Component, T>, "shop listeners are components");
    Item_Change_Listeners.Add_Unique(owner, method);
}

template <class T, class A, class B>
void Shop_Control::Remove_Item_Change_Listener(T* owner, void (T::*method)(A, B))
{
    if (owner && method)
        Item_Change_Listeners.Remove_First(Item_Change_Listener_List::Bind(owner, method));
}

template <class T> void Shop_Control::Add_Shop_List_Change_Listener(T* owner, void (T::*method)())
{
    static_assert(std::is_base_of_v<Component, T>, "shop listeners are components");
    Shop_Change_Listeners.Add_Unique(owner, method);
}

template <class T> void Shop_Control::Remove_Shop_List_Change_Listener(T* owner, void (T::*method)())
{
    if (owner && method)
        Shop_Change_Listeners.Remove_First(Shop_List_Change_Listener_List::Bind(owner, method));
}
