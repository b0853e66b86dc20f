#pragma once

#include <string>
#include <vector>

#include "gameplay/Wear_Item.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"

class Shop_Character_View;

// Keeps a character's visible pieces in line with the shop: a piece shows exactly while its
// item is worn. Crushed objects can dress her in an item for a while (Wear_Temporary) until the
// shop changes or the character is replaced. The walking giant and the shop's preview have one.
class Wearing_Control : public Component
{
public:
    std::vector<Ref<Wear_Item>> Wear_Items;
    Ref<::Shop_Character_View> Shop_Character_View; // set by the preview view; none on the giant

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;
    void On_Destroy() override;

    bool GetIsWearingShoes() const;
    void Wear_Temporary(std::string item_name);
    void SetShopCharacterView(::Shop_Character_View* view);

    void Shop_List_Changed();
    void Update_Item(const std::string& item_name, Shop_Item::e_Item_State state);
    void Configure_Items();

private:
    void Wear(const std::string& item_name);
    void Unwear(const std::string& item_name);
    std::vector<Wear_Item*> Find_Items(const std::string& item_name) const;
    void Hide_Items_In_Placement(e_Wear_Placement placement);
};
