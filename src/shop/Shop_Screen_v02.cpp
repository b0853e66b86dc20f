/*
 * Offers the catalogue by category and tier, with random unlocks for coins or a video.
 * Build_Shop_Menus fills a list per tier with the current category's items; Update_Screen then
 * shows the current tier's list, background and prices. A category change rebuilds the lists, a
 * tier change only switches between them. Unlock_Random_Item works on the buttons that stand in
 * the current tier, so the lists must be built before it is called. A random unlock raises a
 * per-tier count, which is saved and from which the next price is worked out.
 */
#include "shop/Shop_Screen_v02.h"

#include <algorithm>

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Json_Record.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Scroll_Rect.h"
#include "platform/util/Random.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"
#include "shop/Category_Buttons_v02.h"
#include "shop/Shop_Character_View.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item_Button_v02.h"
#include "shop/Tier_Buttons_v02.h"
#include "shop/Unlock_Buttons_v02.h"

// Only the counts are recorded; the price is worked out from them again by Update_Unlock_Costs.
STOMP_JSON_RECORD(Shop_Screen_v02::Shop_Screen_Data, Unlock_Counts)

void Shop_Screen_v02::Reflect(Reflector& r)
{
    r.Field("Category_Groups", &Shop_Screen_v02::Category_Groups)
        .Field("Category_Buttons", &Shop_Screen_v02::Category_Buttons)
        .Field("Tier_Buttons", &Shop_Screen_v02::Tier_Buttons)
        .Field("Unlock_Costs", &Shop_Screen_v02::Unlock_Costs)
        .Field("Current_Category", &Shop_Screen_v02::Current_Category)
        .Field("Current_Tier", &Shop_Screen_v02::Current_Tier)
        .Field("Item_Button_Templates", &Shop_Screen_v02::Item_Button_Templates)
        .Field("Backgrounds", &Shop_Screen_v02::Backgrounds)
        .Field("Shop_Menu_Groups", &Shop_Screen_v02::Shop_Menu_Groups)
        .Field("Scroll_Rects", &Shop_Screen_v02::Scroll_Rects)
        .Field("Shop_Menu_Contents", &Shop_Screen_v02::Shop_Menu_Contents)
        .Field("Unlock_Buttons", &Shop_Screen_v02::Unlock_Buttons)
        .Field("Unlock_Counts", &Shop_Screen_v02::Unlock_Counts)
        .Field("Unlock_Cost_Increase", &Shop_Screen_v02::Unlock_Cost_Increase)
        .Field("Shop_Character_View", &Shop_Screen_v02::Shop_Character_View)
        .Field("Current_Coins_Only_Cost", &Shop_Screen_v02::Current_Coins_Only_Cost)
        .Field("Earn_Coins_With_RV", &Shop_Screen_v02::Earn_Coins_With_RV)
        .Method("Show", &Shop_Screen_v02::Show)
        .Method("Hide", &Shop_Screen_v02::Hide)
        .Method("Category_Button_Clicked", &Shop_Screen_v02::Category_Button_Clicked)
        .Method("Tier_Button_Clicked", &Shop_Screen_v02::Tier_Button_Clicked)
        .Method("Unlock_With_Coins_Clicked", &Shop_Screen_v02::Unlock_With_Coins_Clicked)
        .Method("Unlock_With_RV_Clicked", &Shop_Screen_v02::Unlock_With_RV_Clicked)
        .Method("Earn_Coins_With_RV_Clicked", &Shop_Screen_v02::Earn_Coins_With_RV_Clicked)
        .Method("Give_Coins", &Shop_Screen_v02::Give_Coins)
        .Method("Set_Save_Data", &Shop_Screen_v02::Set_Save_Data)
        .Method("Unlock_Random_Item", &Shop_Screen_v02::Unlock_Random_Item)
        .Method("Update_Screen", &Shop_Screen_v02::Update_Screen);
    // Queries and steps a script may call as well.
    r.Method("Get_Save_Data", &Shop_Screen_v02::Get_Save_Data);
    r.Method("Get_Shop_Items_For_Category", &Shop_Screen_v02::Get_Shop_Items_For_Category);
    r.Method("Item_Button_Clicked", &Shop_Screen_v02::Item_Button_Clicked);
    r.Method("Update_Unlock_Costs", &Shop_Screen_v02::Update_Unlock_Costs);
    r.Method("Build_Shop_Menus", &Shop_Screen_v02::Build_Shop_Menus);
    r.Method("Destroy_Shop_Menus", &Shop_Screen_v02::Destroy_Shop_Menus);
    r.Method("Unlock_Radom_Item_After_RV", &Shop_Screen_v02::Unlock_Radom_Item_After_RV);
}
STOMP_REGISTER_COMPONENT(Shop_Screen_v02);

namespace
{
void Menu_Click()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}
} // namespace

//-----------------------------------------------------------------------------
// Opening, closing, refreshing
//-----------------------------------------------------------------------------

void Shop_Screen_v02::Show()
{
    UI_Control::Hide_Play_Hints();
    Object().Set_Active(true);
    if (::Shop_Character_View* view = Shop_Character_View.Get())
    {
        view->Object().Set_Active(true);
        view->Set_Camera(Current_Category);
    }
    Build_Shop_Menus();
    Update_Screen();
    Menu_Click();
    Settings::Play_Window_Open_Anim(Object());
}

void Shop_Screen_v02::Hide()
{
    Object().Set_Active(false);
    if (::Shop_Character_View* view = Shop_Character_View.Get())
        view->Object().Set_Active(false);
    Destroy_Shop_Menus();
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Save_Game_Data();
    Menu_Click();
}

// Redraws tabs, background, lists and unlock buttons from Current_Category and Current_Tier, but
// does not touch the item buttons; Update_All_Buttons does those.
void Shop_Screen_v02::Update_Screen()
{
    if (Category_Buttons_v02* tabs = Category_Buttons.Get())
        tabs->Activate_Button(Current_Category);
    if (Tier_Buttons_v02* tabs = Tier_Buttons.Get())
        tabs->Activate_Button(Current_Tier);
    for (auto& bg : Backgrounds)
        GDG_Utils::Set_Active(bg.Get(), false);
    GDG_Utils::Set_Active(At(Backgrounds, Current_Tier), true);
    for (int t = 0; t < int(Shop_Menu_Groups.size()); ++t)
        GDG_Utils::Set_Active(Shop_Menu_Groups[size_t(t)].Get(), t == Current_Tier);
    Update_Unlock_Costs();
    if (Unlock_Buttons_v02* buttons = Unlock_Buttons.Get())
        buttons->Show_Buttons(Current_Coins_Only_Cost, Earn_Coins_With_RV);
}

// The price grows by a fixed step per unlock, not by compounding, and the extra part is cut down
// to a whole number. With an increase of 0.5, a base of 500 and 3 unlocks cost 500 + 750 = 1250,
// while a base of 5 and one unlock cost 5 + 2 = 7. A tier without a cost entry has a base of 0,
// and one without a count is taken as having no unlocks.
void Shop_Screen_v02::Update_Unlock_Costs()
{
    const int t = Current_Tier;
    const int base = t >= 0 && t < int(Unlock_Costs.size()) ? Unlock_Costs[size_t(t)].Coins_Only() : 0;
    const int count = t >= 0 && t < int(Unlock_Counts.size()) ? Unlock_Counts[size_t(t)] : 0;
    const int extra = int(Unlock_Cost_Increase * float(base) * float(count));
    Current_Coins_Only_Cost = base + extra;
}

//-----------------------------------------------------------------------------
// Lists
//-----------------------------------------------------------------------------

std::vector<Shop_Item*> Shop_Screen_v02::Get_Shop_Items_For_Category(int index) const
{
    // An index outside the categories, or no shop service, gives an empty list. Otherwise the
    // catalogue's order is kept, and an item with several slots can turn up in more than one
    // category.
    std::vector<Shop_Item*> items;
    const Shop_Control* shop = GDG::Shop_Control.Get();
    if (!shop || index < 0 || index >= int(Category_Groups.size()))
        return items;
    for (const Ref<Shop_Item>& ref : shop->Shop_Items)
        if (Shop_Item* item = ref.Get(); item && item->Filter_Matches(Category_Groups[size_t(index)].Group))
            items.push_back(item);
    return items;
}

// Fills all tiers at once, which is why Tier_Button_Clicked needs no rebuild. It only adds, so
// standing lists must go through Destroy_Shop_Menus first or each item would show twice.
void Shop_Screen_v02::Build_Shop_Menus()
{
    const auto on_click = GDG_Utils::While_Alive(this, &Shop_Screen_v02::Item_Button_Clicked);
    for (Shop_Item* item : Get_Shop_Items_For_Category(Current_Category))
    {
        // The enum's value is the index into the templates and contents: Stylish uses entry 0, VIP
        // entry 2. Items of a tier lacking either get no button.
        const int tier = int(item->Item_Tier);
        Game_Object* templ = At(Item_Button_Templates, tier);
        Rect_Transform* content = At(Shop_Menu_Contents, tier);
        if (!templ || !content)
            continue;
        Game_Object* copy = Instantiate(*templ, &content->Object());
        // Named after its item, so a script or a log can tell the buttons apart.
        copy->Set_Name(item->Name());
        copy->Set_Active(true);
        if (auto* button = copy->Get_Component<Shop_Item_Button_v02>())
            button->Init_Button(item, on_click);
    }
    for (auto& scroll : Scroll_Rects)
        if (Scroll_Rect* s = scroll.Get())
            s->Set_Horizontal_Normalized_Position(0.0f);
}

// Destroyed buttons stay among the children, marked as pending, until the engine removes them. The
// index loop relies on that, and Tier_Item_Buttons has to skip them.
void Shop_Screen_v02::Destroy_Shop_Menus()
{
    for (auto& content : Shop_Menu_Contents)
        if (Rect_Transform* c = content.Get())
            for (size_t i = 0; i < c->Object().Child_Count(); ++i)
                Destroy(c->Object().Child(i));
}

std::vector<Shop_Item_Button_v02*> Shop_Screen_v02::Tier_Item_Buttons(int tier) const
{
    std::vector<Shop_Item_Button_v02*> buttons;
    if (Rect_Transform* content = At(Shop_Menu_Contents, tier))
        for (size_t i = 0; i < content->Object().Child_Count(); ++i)
        {
            Game_Object* child = content->Object().Child(i);
            // After a category change the old buttons can still stand beside the new ones;
            // counting them would let the random unlock pick from the category just left.
            if (child->Is_Destroy_Pending())
                continue;
            if (auto* b = child->Get_Component<Shop_Item_Button_v02>())
                buttons.push_back(b);
        }
    return buttons;
}

void Shop_Screen_v02::Update_All_Buttons()
{
    for (int t = 0; t < int(Shop_Menu_Contents.size()); ++t)
        for (Shop_Item_Button_v02* b : Tier_Item_Buttons(t))
            b->Update_Button();
}

//-----------------------------------------------------------------------------
// Tabs and item clicks
//-----------------------------------------------------------------------------

void Shop_Screen_v02::Category_Button_Clicked(int index)
{
    if (index < 0 || index >= int(Category_Groups.size()))
        return;
    Current_Category = index;
    // Current_Category is set first because Build_Shop_Menus reads it. The old buttons are marked
    // for destruction before the new ones are added, so that only the old ones go.
    Destroy_Shop_Menus();
    Build_Shop_Menus();
    Update_Screen();
    if (::Shop_Character_View* view = Shop_Character_View.Get())
        view->Set_Camera(index);
    Menu_Click();
}

void Shop_Screen_v02::Tier_Button_Clicked(int index)
{
    if (index < 0 || index >= Tier_Count)
        return;
    Current_Tier = index;
    Update_Screen();
    Menu_Click();
}

void Shop_Screen_v02::Item_Button_Clicked(Shop_Item* item)
{
    if (!item || !item->Is_Available())
        return; // locked items come from the random unlock, the unlock screen, missions or stands
    // The item keeps the callback after the click, so it must not hold a bare pointer to the
    // screen.
    Ref<Shop_Screen_v02> self(this);
    item->Item_Button_Clicked(
        [self]
        {
            if (Shop_Screen_v02* screen = self.Get())
            {
                Menu_Click();
                // All buttons, since putting one item on may take another off.
                screen->Update_All_Buttons();
            }
        });
}

//-----------------------------------------------------------------------------
// Random unlocks and coins
//-----------------------------------------------------------------------------

bool Shop_Screen_v02::Unlock_Random_Item(bool unlock_now)
{
    // With unlock_now false this only answers whether the current tier has anything left to unlock
    // in the current category, and changes nothing. With true it unlocks and wears one. Every
    // state but Owned and In_Use counts as locked here, so a Level_Locked or Buyable item can be
    // drawn too.
    std::vector<Shop_Item_Button_v02*> locked;
    for (Shop_Item_Button_v02* b : Tier_Item_Buttons(Current_Tier))
        if (Shop_Item* item = b->Get_Shop_Item(); item && !item->Is_Available())
            locked.push_back(b);
    if (locked.empty() || !unlock_now)
        return !locked.empty();
    // The upper bound is taken as exclusive: three locked buttons give index 0, 1 or 2. The list
    // cannot be empty here, as the check above has returned.
    Shop_Item_Button_v02* chosen = locked[size_t(Random::Range(0, int(locked.size())))];
    chosen->Get_Shop_Item()->Random_Unlock_Item();
    Update_All_Buttons();
    // The list scrolls first so that the flash happens in view.
    Centre_On(Current_Tier, *chosen);
    chosen->Highlight_Button();
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Buy_Item();
    // Coins and videos both lead here, so a video unlock also raises the coin price; the buttons
    // are then shown again with the new cost.
    if (Current_Tier >= 0 && Current_Tier < int(Unlock_Counts.size()))
        ++Unlock_Counts[size_t(Current_Tier)];
    Update_Unlock_Costs();
    if (Unlock_Buttons_v02* buttons = Unlock_Buttons.Get())
        buttons->Show_Buttons(Current_Coins_Only_Cost, Earn_Coins_With_RV);
    return true;
}

// Turns the screen distance between the two centres into a share of the scrollable width. With a
// scale of 2, a view 600 wide and content 1600 wide, 1000 units can scroll; a button 400 pixels
// right of the centre gives a distance of -200, so the position rises by 0.2, say from 0.3 to 0.5.
// Clamping leaves buttons near either end off centre.
void Shop_Screen_v02::Centre_On(int tier, Shop_Item_Button_v02& button)
{
    Scroll_Rect* scroll = At(Scroll_Rects, tier);
    Rect_Transform* content = At(Shop_Menu_Contents, tier);
    auto* button_rect = button.Object().Get_Component<Rect_Transform>();
    if (!scroll || !content || !button_rect)
        return;
    Rect_Transform* view =
        scroll->Viewport ? scroll->Viewport.Get() : scroll->Object().Get_Component<Rect_Transform>();
    if (!view)
        return;
    const float per_unit = view->Screen_Scale().x;
    const float scrollable = content->Size().x - view->Size().x;
    // Both are divisors below; content that fits the view has nothing to scroll.
    if (per_unit <= 0.0f || scrollable <= 0.0f)
        return;
    const Rect v = view->Screen_Rect(), b = button_rect->Screen_Rect();
    const float distance = ((v.x + v.width * 0.5f) - (b.x + b.width * 0.5f)) / per_unit;
    const float position = scroll->Get_Horizontal_Normalized_Position() - distance / scrollable;
    scroll->Set_Horizontal_Normalized_Position(std::clamp(position, 0.0f, 1.0f));
}

void Shop_Screen_v02::Unlock_With_Coins_Clicked()
{
    Game_Control* game = GDG::Game_Control.Get();
    if (game && game->Coins < Current_Coins_Only_Cost)
    {
        // Nothing is bought, but the greyed button says no out loud rather than seem dead.
        if (Audio_Control* audio = GDG::Audio_Control.Get())
            audio->Play_Fail();
        return;
    }
    // Asked before paying, so that coins are not spent on a tier with nothing left. Spend_Coins
    // below gets no callback, unlike in Shop_Item::Buy_Item.
    if (!game || !Unlock_Random_Item(false))
        return;
    if (game->Spend_Coins(Current_Coins_Only_Cost))
    {
        Unlock_Random_Item(true);
        if (Analytics_Control* analytics = GDG::Analytics_Control.Get())
            analytics->Send_Unlock_With_Coins_Clicked_On_Shop("random");
    }
}

void Shop_Screen_v02::Unlock_With_RV_Clicked()
{
    Monetization_Control* ads = GDG::Monetization_Control.Get();
    // With nothing left to unlock here the video would be watched for nothing.
    if (!ads || !Unlock_Random_Item(false))
        return;
    ads->Show_Rewarded_Video(this, &Shop_Screen_v02::Unlock_Radom_Item_After_RV, "Shop_Random_Unlock");
}

// The tier is read when the video has ended, so the item comes from the list shown then.
void Shop_Screen_v02::Unlock_Radom_Item_After_RV()
{
    Unlock_Random_Item(true);
    if (Analytics_Control* analytics = GDG::Analytics_Control.Get())
        analytics->Send_Watch_Ad_Clicked_On_Shop("random");
}

void Shop_Screen_v02::Earn_Coins_With_RV_Clicked()
{
    Menu_Click();
    Monetization_Control* ads = GDG::Monetization_Control.Get();
    if (!ads)
        return;
    // The click alone pays nothing; the coins come from Give_Coins, handed over here as the
    // video's reward callback.
    ads->Show_Rewarded_Video(this, &Shop_Screen_v02::Give_Coins, "Shop_Earn_Coins");
}

void Shop_Screen_v02::Give_Coins()
{
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Earn_Coins(Earn_Coins_With_RV, false);
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Coin_Collect();
}

//-----------------------------------------------------------------------------
// Save record
//-----------------------------------------------------------------------------

std::string Shop_Screen_v02::Get_Save_Data() const
{
    Shop_Screen_Data data;
    data.Unlock_Counts = Unlock_Counts;
    return To_Json(data);
}

// Without a readable record the present counts stay. With three tiers, a record of 2 and -1
// becomes 2, 0, 0, and a longer one is cut to the tiers that exist. The price is not updated here;
// Update_Screen does that at the next Show.
void Shop_Screen_v02::Set_Save_Data(const std::string& data_str)
{
    std::optional<Shop_Screen_Data> data = From_Json<Shop_Screen_Data>(data_str, "Shop_Screen_v02_Data");
    if (!data)
        return;
    // One count per tier: a short record reads as no unlocks in the tiers it lacks; a count
    // below zero as none.
    std::vector<int> counts = data->Unlock_Counts;
    counts.resize(Tier_Count, 0);
    for (int& c : counts)
        c = std::max(c, 0);
    Unlock_Counts = counts;
}
