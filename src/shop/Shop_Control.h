#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"

class Game_Object;

// The shop service: holds the current catalogue (the items beneath one of the alternative
// roots, chosen by the remote configuration), tells its listeners every state change of an
// item, finds items by name or at random, and writes and reads the shop's save record.
class Shop_Control : public Component
{
public:
    // A listener bound to one method of one object; two bind the same when both match.
    template <class... Args>
    struct Bound_Listener
    {
        Ref<Component> Owner;
        const void* Owner_Identity = nullptr;
        std::array<unsigned char, 16> Method{};
        std::function<void(Args...)> Call;
        bool Same(const Bound_Listener& o) const { return Owner_Identity == o.Owner_Identity && Method == o.Method; }
    };
    using Item_Change_Listener = Bound_Listener<const std::string&, Shop_Item::e_Item_State>;
    using Shop_List_Change_Listener = Bound_Listener<>;

    std::vector<Ref<Game_Object>> Shop_Lists;
    std::vector<Ref<Shop_Item>> Shop_Items;
    std::vector<Shop_List_Change_Listener> Shop_Change_Listeners;
    std::vector<Item_Change_Listener> Item_Change_Listeners;

    static void Reflect(Reflector& r);

    void Awake() override;
    void On_Destroy() override;

    // The listener is a method taking (item name, state): any text and state parameter types.
    template <class T, class A, class B>
    void Add_Item_Change_Listener(T* owner, void (T::*method)(A, B));
    template <class T, class A, class B>
    void Remove_Item_Change_Listener(T* owner, void (T::*method)(A, B));
    template <class T>
    void Add_Shop_List_Change_Listener(T* owner, void (T::*method)());
    template <class T>
    void Remove_Shop_List_Change_Listener(T* owner, void (T::*method)());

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

private:
    template <class L, class T, class M>
    static L Bind(T* owner, M method);
    template <class L>
    static void Add_Unique(std::vector<L>& list, L listener);
    template <class L>
    static void Remove(std::vector<L>& list, const L& listener);
};

template <class L, class T, class M>
L Shop_Control::Bind(T* owner, M method)
{
    static_assert(std::is_base_of_v<Component, T>, "shop listeners are components");
    static_assert(sizeof(method) <= 16, "member pointer too large");
    L l;
    l.Owner = owner;
    l.Owner_Identity = owner;
    std::memcpy(l.Method.data(), &method, sizeof(method));
    return l;
}

template <class L>
void Shop_Control::Add_Unique(std::vector<L>& list, L listener)
{
    for (const L& existing : list)
        if (existing.Same(listener))
            return;
    list.push_back(std::move(listener));
}

template <class L>
void Shop_Control::Remove(std::vector<L>& list, const L& listener)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Same(listener))
        {
            list.erase(it);
            return;
        }
}

template <class T, class A, class B>
void Shop_Control::Add_Item_Change_Listener(T* owner, void (T::*method)(A, B))
{
    if (!owner || !method)
        return;
    auto l = Bind<Item_Change_Listener>(owner, method);
    l.Call = [owner, method](const std::string& name, Shop_Item::e_Item_State state) { (owner->*method)(name, state); };
    Add_Unique(Item_Change_Listeners, std::move(l));
}

template <class T, class A, class B>
void Shop_Control::Remove_Item_Change_Listener(T* owner, void (T::*method)(A, B))
{
    if (owner && method)
        Remove(Item_Change_Listeners, Bind<Item_Change_Listener>(owner, method));
}

template <class T>
void Shop_Control::Add_Shop_List_Change_Listener(T* owner, void (T::*method)())
{
    if (!owner || !method)
        return;
    auto l = Bind<Shop_List_Change_Listener>(owner, method);
    l.Call = [owner, method] { (owner->*method)(); };
    Add_Unique(Shop_Change_Listeners, std::move(l));
}

template <class T>
void Shop_Control::Remove_Shop_List_Change_Listener(T* owner, void (T::*method)())
{
    if (owner && method)
        Remove(Shop_Change_Listeners, Bind<Shop_List_Change_Listener>(owner, method));
}
