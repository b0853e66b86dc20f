#pragma once

#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"
#include "shop/Shop_Item_Screen.h"

class Grid_Layout_Group;
class Rect_Transform;
class Text;

// The small shop that a stand in a level opens: up to three items, each with its video preview
// and its own terms. Names of items the player owns are replaced by random items of the
// stand's slot filter; a buy closes the window unless the stand says otherwise.
class Stomp_Shop_Screen : public Shop_Item_Screen
{
public:
    struct c_Layout
    {
        Vec2 Screen_Size{900.0f, 900.0f};
        Vec2 Grid_Cell_Size{300.0f, 420.0f};
        float Button_Scale = 1.0f;
        static void Reflect(Reflector& r)
        {
            r.Field("Screen_Size", &c_Layout::Screen_Size)
                .Field("Grid_Cell_Size", &c_Layout::Grid_Cell_Size)
                .Field("Button_Scale", &c_Layout::Button_Scale);
        }
    };
    static constexpr int Max_Buttons = 3;

    Ref<Text> Shop_Title;
    Ref<::Grid_Layout_Group> Grid_Layout_Group;
    int Item_Count = 1;
    std::vector<std::string> Item_Names;
    std::vector<c_Layout> Layout_Sets;
    bool Auto_Hide = true;
    std::vector<std::string> Available_Items;
    Ref<Rect_Transform> Window; // the panel whose size the layout set gives; the screen's own when unset

    static void Reflect(Reflector& r);

    void Show(const std::vector<std::string>& item_names, const std::string& shop_title, bool auto_hide,
              const std::vector<Shop_Item::e_Shop_Toggle_Group>& random_filter);
    void Hide();
    // The items offered now, in button order.
    std::vector<Shop_Item*> Offered_Items() const;

private:
    void Build_Random_Item_List(const std::vector<Shop_Item::e_Shop_Toggle_Group>& random_filter);
    std::string Get_Random_Item_Name();
    const c_Layout* Layout_Set() const;
    void Build_Shop_Menu(const std::vector<Shop_Item::e_Shop_Toggle_Group>& random_filter);

protected:
    void Play_Click_Sound(Shop_Item::e_Item_State before) override;
    void After_Item_Click() override;
};
