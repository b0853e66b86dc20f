#include "gameplay/Wearing_Control.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"
#include "shop/Shop_Character_View.h"
#include "shop/Shop_Control.h"

#include <iterator>

namespace
{
// A shop item's wear slot and a piece's placement name one part of the body by one number.
using Slot = Shop_Item::e_Shop_Toggle_Group;
using Placement = e_Wear_Placement;
constexpr bool Same_Number(Slot slot, Placement placement)
{
    return static_cast<int>(slot) == static_cast<int>(placement);
}
static_assert(Same_Number(Slot::Hair, Placement::Hair) &&
                  Same_Number(Slot::Upper_Wear, Placement::Upper_Wear) &&
                  Same_Number(Slot::Lower_Wear, Placement::Lower_Wear) &&
                  Same_Number(Slot::Shoes, Placement::Shoes) && Same_Number(Slot::Tatoo, Placement::Tatoo) &&
                  Same_Number(Slot::Foot_FX, Placement::Foot_FX) &&
                  Same_Number(Slot::Glasses, Placement::Glasses),
              "wear slots and wear placements must keep the same numbers");
static_assert(std::size(Enum_Names<Slot>::Listed::values) == std::size(Enum_Names<Placement>::Listed::values),
              "wear slots and wear placements must keep the same numbers");
} // namespace

void Wearing_Control::Reflect(Reflector& r)
{
    r.Field("Wear_Items", &Wearing_Control::Wear_Items)
        .Field("Shop_Character_View", &Wearing_Control::Shop_Character_View)
        .Method("Wear_Temporary", &Wearing_Control::Wear_Temporary)
        .Method("Configure_Items", &Wearing_Control::Configure_Items)
        .Method("Shop_List_Changed", &Wearing_Control::Shop_List_Changed);
    // Queries and steps a script may call as well.
    r.Method("GetIsWearingShoes", &Wearing_Control::GetIsWearingShoes);
    r.Method("SetShopCharacterView", &Wearing_Control::SetShopCharacterView);
    r.Method("Update_Item", &Wearing_Control::Update_Item);
    r.Method("Wear", &Wearing_Control::Wear);
    r.Method("Unwear", &Wearing_Control::Unwear);
    r.Method("Find_Items", &Wearing_Control::Find_Items);
    r.Method("Hide_Items_In_Placement", &Wearing_Control::Hide_Items_In_Placement);
}
STOMP_REGISTER_COMPONENT(Wearing_Control);

void Wearing_Control::Awake()
{
    Wear_Items.clear();
    // The other methods search this list alone, so a piece added to the model later is neither
    // shown nor hidden by them.
    for (Wear_Item* piece : Object().Get_Components_In_Children<Wear_Item>(true))
        Wear_Items.emplace_back(piece);
    if (Shop_Control* shop = GDG::Shop_Control.Get())
    {
        shop->Add_Shop_List_Change_Listener(this, &Wearing_Control::Shop_List_Changed);
        shop->Add_Item_Change_Listener(this, &Wearing_Control::Update_Item);
    }
    // Dressed at once, so whoever asks about shoes on creation already sees the outfit; again
    // before the first frame for a character created before the catalogue was read.
    Configure_Items();
}

void Wearing_Control::Start()
{
    Configure_Items();
}

void Wearing_Control::On_Destroy()
{
    // Undoes the two subscriptions from Awake with the same object and method pairs, so that the
    // shop does not call a destroyed component. The shop may already be gone, hence the check.
    if (Shop_Control* shop = GDG::Shop_Control.Get())
    {
        shop->Remove_Shop_List_Change_Listener(this, &Wearing_Control::Shop_List_Changed);
        shop->Remove_Item_Change_Listener(this, &Wearing_Control::Update_Item);
    }
}

void Wearing_Control::SetShopCharacterView(::Shop_Character_View* view)
{
    Shop_Character_View = view;
}

void Wearing_Control::Shop_List_Changed()
{
    Configure_Items();
}

void Wearing_Control::Configure_Items()
{
    Shop_Control* shop = GDG::Shop_Control.Get();
    if (!shop)
        return;
    // Items are applied in list order, so if two share a name, the later one decides whether its
    // pieces show.
    for (const Ref<Shop_Item>& ref : shop->Shop_Items)
        if (const Shop_Item* item = ref.Get())
            Update_Item(item->Name(), item->State);
}

void Wearing_Control::Update_Item(const std::string& item_name, Shop_Item::e_Item_State state)
{
    if (state == Shop_Item::e_Item_State::In_Use)
        Wear(item_name);
    else
        Unwear(item_name);
}

void Wearing_Control::Wear(const std::string& item_name)
{
    for (Wear_Item* piece : Find_Items(item_name))
        piece->Show_Item();
    // Called after the pieces are shown, so the view works with the new outfit.
    if (::Shop_Character_View* view = Shop_Character_View.Get())
        view->UpdateLegsOnGround();
}

void Wearing_Control::Unwear(const std::string& item_name)
{
    bool was_shown = false;
    for (Wear_Item* piece : Find_Items(item_name))
    {
        was_shown = was_shown || piece->Is_Shown();
        piece->Hide_Item();
    }
    // Shoes taken off lower the preview as shoes put on lift it; only when something came off,
    // since every item of the catalogue that is not worn passes through here.
    if (::Shop_Character_View* view = Shop_Character_View.Get(); view && was_shown)
        view->UpdateLegsOnGround();
}

// Returns every piece with the name, or an empty list that turns the callers' loops into no-ops.
// The pointers are meant for use at once, as only the Refs in Wear_Items are checked for pieces
// that are gone.
std::vector<Wear_Item*> Wearing_Control::Find_Items(const std::string& item_name) const
{
    std::vector<Wear_Item*> found;
    for (const Ref<Wear_Item>& ref : Wear_Items)
        if (Wear_Item* piece = ref.Get(); piece && piece->Object().Name() == item_name)
            found.push_back(piece);
    return found;
}

void Wearing_Control::Hide_Items_In_Placement(e_Wear_Placement placement)
{
    // A piece that covers several placements is hidden whole: one covering Upper_Wear and
    // Lower_Wear goes when either is cleared.
    for (const Ref<Wear_Item>& ref : Wear_Items)
        if (Wear_Item* piece = ref.Get(); piece && piece->Covers(placement))
            piece->Hide_Item();
}

void Wearing_Control::Wear_Temporary(std::string item_name)
{
    // Every placement of every piece is cleared first, then the pieces are shown: a pair (two
    // pieces of one name in one placement) must not hide its own first half.
    const std::vector<Wear_Item*> pieces = Find_Items(item_name);
    // For a name without pieces both loops are empty and the outfit stays as it is.
    for (Wear_Item* piece : pieces)
        for (e_Wear_Placement placement : piece->Wear_Placements)
            Hide_Items_In_Placement(placement);
    for (Wear_Item* piece : pieces)
        piece->Show_Item();
}

// Judges by the pieces that are switched on, not by the item states in the shop, so shoes put on
// by Wear_Temporary count too.
bool Wearing_Control::GetIsWearingShoes() const
{
    std::string shown;
    bool shoes = false;
    for (const Ref<Wear_Item>& ref : Wear_Items)
    {
        const Wear_Item* piece = ref.Get();
        if (!piece || !piece->Is_Shown())
            continue;
        shown += (shown.empty() ? "" : ", ") + piece->Object().Name();
        if (piece->Covers(e_Wear_Placement::Shoes))
        {
            shoes = true;
            // One shoe settles the answer, so the log names the shown pieces only up to the first
            // shoe.
            break;
        }
    }
    Log::Info("Wearing: " + (shown.empty() ? std::string("nothing") : shown) + (shoes ? " (shoes)" : ""));
    return shoes;
}
