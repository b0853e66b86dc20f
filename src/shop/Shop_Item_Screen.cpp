/*
 * Fills a shop window with item buttons and follows each click to its end. Add_Item_Button ties a
 * button's click to Button_Clicked, which hands it to the item with a callback; when the item
 * calls that back, the sound, the analytics, the refresh and the subclass's After_Item_Click
 * follow in that order.
 */
#include "shop/Shop_Item_Screen.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "shop/Shop_Item_Button.h"

Game_Object* Shop_Item_Screen::Add_Item_Button(Shop_Item* item)
{
    Game_Object* templ = Item_Button_Template.Get();
    Rect_Transform* content = Shop_Menu_Content.Get();
    if (!templ || !content)
        return nullptr;
    Game_Object* copy = Instantiate(*templ, &content->Object());
    // Named after its item, so a script or a log can tell the buttons apart.
    if (item)
        copy->Set_Name(item->Name());
    // A copy of a hidden template would stay hidden without this.
    copy->Set_Active(true);
    if (auto* button = copy->Get_Component<Shop_Item_Button>())
        button->Init_Button(item, GDG_Utils::While_Alive(this, &Shop_Item_Screen::Button_Clicked));
    return copy;
}

void Shop_Item_Screen::Update_All_Buttons()
{
    if (Rect_Transform* content = Shop_Menu_Content.Get())
        for (size_t i = 0; i < content->Object().Child_Count(); ++i)
            if (auto* b = content->Object().Child(i)->Get_Component<Shop_Item_Button>())
                b->Update_Button();
}

void Shop_Item_Screen::Button_Clicked(Shop_Item* item)
{
    if (!item)
        return;
    // Kept because the item has moved on when the callback runs: a bought item is In_Use by then,
    // and only this copy still says Buyable.
    const Shop_Item::e_Item_State before = item->State;
    // The callback may run after a video, when the screen or the item may be gone, so both are
    // held as Refs.
    Ref<Shop_Item_Screen> self(this);
    Ref<Shop_Item> clicked(item);
    item->Item_Button_Clicked(
        [self, clicked, before]
        {
            Shop_Item_Screen* screen = self.Get();
            if (!screen)
                return;
            const std::string name = clicked ? clicked->Name() : std::string();
            screen->Play_Click_Sound(before);
            if (Analytics_Control* analytics = GDG::Analytics_Control.Get())
            {
                if (before == Shop_Item::e_Item_State::Buyable)
                    analytics->Send_Buy_Now_Clicked_On_Shop(name);
                else if (before == Shop_Item::e_Item_State::RV_Locked)
                    analytics->Send_Watch_Ad_Clicked_On_Shop(name);
            }
            screen->Update_All_Buttons();
            screen->After_Item_Click();
        });
}

void Shop_Item_Screen::Clear_And_Save()
{
    // The index walk counts on Destroy leaving the children in place for now; if they left the
    // list at once, every second one would be skipped.
    if (Rect_Transform* content = Shop_Menu_Content.Get())
        for (size_t i = 0; i < content->Object().Child_Count(); ++i)
            Destroy(content->Object().Child(i));
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Save_Game_Data();
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}
