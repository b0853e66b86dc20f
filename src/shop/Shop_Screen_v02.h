#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"

class Category_Buttons_v02;
class Game_Object;
class Rect_Transform;
class Scroll_Rect;
class Shop_Character_View;
class Shop_Item_Button_v02;
class Tier_Buttons_v02;
class Unlock_Buttons_v02;

// The main shop: the catalogue by category across three tier tabs, beside a preview of the
// character in the current selection. Locked items come only as a random unlock within the
// tier and category, paid with coins (a cost that grows per unlock in the tier) or a video.
class Shop_Screen_v02 : public Component
{
public:
    struct Category_Group
    {
        std::vector<Shop_Item::e_Shop_Toggle_Group> Group;
        static void Reflect(Reflector& r) { r.Field("Group", &Category_Group::Group); }
    };
    struct Tier_Unlock_Cost
    {
        int _Coins_Only = 0;
        // Three quarters of the configured cost, as a float product truncated to an integer.
        int Coins_Only() const { return int(float(_Coins_Only) * 0.75f); }
        static void Reflect(Reflector& r) { r.Field("_Coins_Only", &Tier_Unlock_Cost::_Coins_Only); }
    };
    struct Shop_Screen_Data
    {
        std::vector<int> Unlock_Counts = {0, 0, 0};
    };
    static constexpr int Tier_Count = Shop_Item::Tier_Count;

    std::vector<Category_Group> Category_Groups;
    Ref<Category_Buttons_v02> Category_Buttons;
    Ref<Tier_Buttons_v02> Tier_Buttons;
    std::vector<Tier_Unlock_Cost> Unlock_Costs; // per tier
    int Current_Category = 0;
    int Current_Tier = 0;
    std::vector<Ref<Game_Object>> Item_Button_Templates; // per tier
    std::vector<Ref<Game_Object>> Backgrounds;           // per tier
    std::vector<Ref<Game_Object>> Shop_Menu_Groups;      // per tier
    std::vector<Ref<Scroll_Rect>> Scroll_Rects;          // per tier
    std::vector<Ref<Rect_Transform>> Shop_Menu_Contents; // per tier
    Ref<Unlock_Buttons_v02> Unlock_Buttons;
    std::vector<int> Unlock_Counts = {0, 0, 0}; // per tier; stored
    float Unlock_Cost_Increase = 0.5f;
    Ref<::Shop_Character_View> Shop_Character_View;
    int Current_Coins_Only_Cost = 0;
    int Earn_Coins_With_RV = 1000;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();
    void Category_Button_Clicked(int index);
    void Tier_Button_Clicked(int index);
    void Unlock_With_Coins_Clicked();
    void Unlock_With_RV_Clicked();
    void Earn_Coins_With_RV_Clicked();
    void Give_Coins();
    std::string Get_Save_Data() const;
    void Set_Save_Data(const std::string& data_str);

    std::vector<Shop_Item*> Get_Shop_Items_For_Category(int index) const;
    // The item buttons of one tier's list, in child order.
    std::vector<Shop_Item_Button_v02*> Tier_Item_Buttons(int tier) const;
    bool Unlock_Random_Item(bool unlock_now);
    void Item_Button_Clicked(Shop_Item* item);
    void Update_Unlock_Costs();
    void Update_Screen();

private:
    void Build_Shop_Menus();
    void Destroy_Shop_Menus();
    void Update_All_Buttons();
    void Unlock_Radom_Item_After_RV();
    void Centre_On(int tier, Shop_Item_Button_v02& button);
    template <class T> static T* At(const std::vector<Ref<T>>& list, int index);
};

template <class T> T* Shop_Screen_v02::At(const std::vector<Ref<T>>& list, int index)
{
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].Get() : nullptr;
}
