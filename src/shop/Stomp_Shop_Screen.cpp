/*
 * Fills a window with a few item buttons from a list of wanted names. Show stores the request in
 * Item_Count and Item_Names, then Build_Shop_Menu gathers the random pool, applies a layout and
 * resolves the names, drawing from the pool for names that are empty or already available. Those
 * two fields must be set before the build, because the pool and the layout read them.
 * After_Item_Click closes the window if Auto_Hide is on.
 */
#include "shop/Stomp_Shop_Screen.h"

#include <algorithm>

#include "core/GDG.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Grid_Layout_Group.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "shop/Shop_Control.h"
#include "shop/Stomp_Shop_Item_Button.h"

void Stomp_Shop_Screen::Reflect(Reflector& r)
{
    r.Field("Shop_Title", &Stomp_Shop_Screen::Shop_Title)
        .Field("Item_Button_Template", &Stomp_Shop_Screen::Item_Button_Template)
        .Field("Grid_Layout_Group", &Stomp_Shop_Screen::Grid_Layout_Group)
        .Field("Shop_Menu_Content", &Stomp_Shop_Screen::Shop_Menu_Content)
        .Field("Item_Count", &Stomp_Shop_Screen::Item_Count)
        .Field("Item_Names", &Stomp_Shop_Screen::Item_Names)
        .Field("Layout_Sets", &Stomp_Shop_Screen::Layout_Sets)
        .Field("Auto_Hide", &Stomp_Shop_Screen::Auto_Hide)
        .Field("Available_Items", &Stomp_Shop_Screen::Available_Items)
        .Field("Window", &Stomp_Shop_Screen::Window)
        .Method("Hide", &Stomp_Shop_Screen::Hide);
    // Queries and steps a script may call as well.
    r.Method("Show", &Stomp_Shop_Screen::Show);
    r.Method("Build_Random_Item_List", &Stomp_Shop_Screen::Build_Random_Item_List);
    r.Method("Get_Random_Item_Name", &Stomp_Shop_Screen::Get_Random_Item_Name);
    r.Method("Build_Shop_Menu", &Stomp_Shop_Screen::Build_Shop_Menu);
    r.Method("Button_Clicked", &Stomp_Shop_Screen::Button_Clicked);
}
STOMP_REGISTER_COMPONENT(Stomp_Shop_Screen);

namespace
{
void Menu_Click()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}
} // namespace

void Stomp_Shop_Screen::Show(const std::vector<std::string>& item_names, const std::string& shop_title,
                             bool auto_hide, const std::vector<Shop_Item::e_Shop_Toggle_Group>& random_filter)
{
    UI_Control::Hide_Play_Hints();
    Object().Set_Active(true);
    if (Text* title = Shop_Title.Get())
        title->Set_Text(shop_title.empty() ? "LIMITED OFFER" : shop_title);
    Auto_Hide = auto_hide;
    Item_Count = int(item_names.size());
    Item_Names = item_names;
    Build_Shop_Menu(random_filter);
    Menu_Click();
    Settings::Play_Window_Open_Anim(Object());
}

// Collects the names a free slot may draw: items that are RV_Locked or Buyable, match the filter
// and are not already asked for by name. Leaving out Item_Names keeps a random pick from repeating
// an item that has its own slot. With no Shop_Control the pool stays empty.
void Stomp_Shop_Screen::Build_Random_Item_List(
    const std::vector<Shop_Item::e_Shop_Toggle_Group>& random_filter)
{
    Available_Items.clear();
    const Shop_Control* shop = GDG::Shop_Control.Get();
    if (!shop)
        return;
    using S = Shop_Item::e_Item_State;
    for (const Ref<Shop_Item>& ref : shop->Shop_Items)
    {
        const Shop_Item* item = ref.Get();
        if (!item || (item->State != S::RV_Locked && item->State != S::Buyable))
            continue;
        if (std::find(Item_Names.begin(), Item_Names.end(), item->Name()) != Item_Names.end())
            continue;
        if (item->Filter_Matches(random_filter))
            Available_Items.push_back(item->Name());
    }
}

// Takes the picked name out of the pool, so two slots in one build cannot draw the same entry. An
// empty string means the pool has run out.
std::string Stomp_Shop_Screen::Get_Random_Item_Name()
{
    if (Available_Items.empty())
        return {};
    const size_t i = size_t(Random::Range(0, int(Available_Items.size())));
    std::string name = Available_Items[i];
    Available_Items.erase(Available_Items.begin() + std::ptrdiff_t(i));
    return name;
}

const Stomp_Shop_Screen::c_Layout* Stomp_Shop_Screen::Layout_Set() const
{
    // std::clamp needs a low bound no higher than its high one; an empty list would give 0 and -1.
    if (Layout_Sets.empty())
        return nullptr;
    // More names than layouts: the largest layout serves (only three buttons are made).
    const int index = std::clamp(Item_Count - 1, 0, int(Layout_Sets.size()) - 1);
    return &Layout_Sets[size_t(index)];
}

void Stomp_Shop_Screen::Build_Shop_Menu(const std::vector<Shop_Item::e_Shop_Toggle_Group>& random_filter)
{
    Build_Random_Item_List(random_filter);
    // The layout follows the number of names asked for, not the number of buttons made. With three
    // layouts, two names use index 1, while five names ask for 4 and are clamped to 2.
    const c_Layout* layout = Layout_Set();
    if (layout)
    {
        Rect_Transform* window = Window ? Window.Get() : Object().Get_Component<Rect_Transform>();
        if (window)
            window->Size_Delta = layout->Screen_Size;
        if (::Grid_Layout_Group* grid = Grid_Layout_Group.Get())
            grid->Cell_Size = layout->Grid_Cell_Size;
    }
    const Shop_Control* shop = GDG::Shop_Control.Get();
    std::vector<Shop_Item*> offer;
    for (const std::string& wanted : Item_Names)
    {
        std::string name = wanted;
        Shop_Item* item = shop ? shop->Get_Shop_Item_With_Name(name) : nullptr;
        // An unknown name that is not empty gets no random replacement: item is null, so it falls
        // through to the warning below.
        if (name.empty() || (item && item->Is_Available()))
        {
            name = Get_Random_Item_Name();
            if (name.empty())
                continue; // the slot is dropped
            item = shop ? shop->Get_Shop_Item_With_Name(name) : nullptr;
        }
        if (item)
            offer.push_back(item);
        else
            Log::Warning("Stomp_Shop_Screen: no shop item named " + name);
    }
    const float scale = layout ? layout->Button_Scale : 1.0f;
    // Dropped slots do not count towards the limit. With four names, the first already available
    // and the pool empty, offer holds the other three if they are found and still locked, and the
    // loop reaches them all.
    for (size_t i = 0; i < offer.size() && i < size_t(Max_Buttons); ++i)
        if (Game_Object* button = Add_Item_Button(offer[i]))
            button->Get_Transform().Set_Local_Scale(Vec3(scale, scale, scale));
}

std::vector<Shop_Item*> Stomp_Shop_Screen::Offered_Items() const
{
    std::vector<Shop_Item*> items;
    if (Rect_Transform* content = Shop_Menu_Content.Get())
        for (size_t i = 0; i < content->Object().Child_Count(); ++i)
        {
            Game_Object* child = content->Object().Child(i);
            // A button marked for destruction can still be among the children and must not count
            // as an offer.
            if (child->Is_Destroy_Pending())
                continue;
            if (auto* b = child->Get_Component<Stomp_Shop_Item_Button>(); b && b->Shop_Item)
                items.push_back(b->Shop_Item.Get());
        }
    return items;
}

void Stomp_Shop_Screen::Play_Click_Sound(Shop_Item::e_Item_State before)
{
    Audio_Control* audio = GDG::Audio_Control.Get();
    if (!audio)
        return;
    // An RV_Locked item plays the menu click as well as the buy sound; states other than these two
    // stay silent.
    if (before == Shop_Item::e_Item_State::Buyable)
        audio->Play_Buy_Item();
    else if (before == Shop_Item::e_Item_State::RV_Locked)
    {
        audio->Play_Menu_Click();
        audio->Play_Buy_Item();
    }
}

void Stomp_Shop_Screen::After_Item_Click()
{
    if (Auto_Hide)
        Hide();
}

void Stomp_Shop_Screen::Hide()
{
    Object().Set_Active(false);
    // Done here so that an automatic close and a direct call to Hide both run it.
    Clear_And_Save();
}
