#include "shop/Shop_Screen_v01.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Scroll_Rect.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item_Button_v01.h"

void Shop_Screen_v01::Reflect(Reflector& r)
{
    r.Field("Item_Button_Template", &Shop_Screen_v01::Item_Button_Template)
        .Field("Scroll_Rect", &Shop_Screen_v01::Scroll_Rect)
        .Field("Shop_Menu_Content", &Shop_Screen_v01::Shop_Menu_Content)
        .Field("Character_View_Setup", &Shop_Screen_v01::Character_View_Setup)
        .Method("Show", &Shop_Screen_v01::Show)
        .Method("Hide", &Shop_Screen_v01::Hide);
}
STOMP_REGISTER_COMPONENT(Shop_Screen_v01);

namespace
{
void Menu_Click()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}
} // namespace

void Shop_Screen_v01::Show()
{
    Object().Set_Active(true);
    if (Game_Object* view = Character_View_Setup.Get())
        view->Set_Active(true);
    Game_Object* templ = Item_Button_Template.Get();
    Rect_Transform* content = Shop_Menu_Content.Get();
    const Shop_Control* shop = GDG::Shop_Control.Get();
    if (templ && content && shop)
    {
        Ref<Shop_Screen_v01> self(this);
        for (const Ref<Shop_Item>& ref : shop->Shop_Items)
            if (Shop_Item* item = ref.Get())
            {
                Game_Object* copy = Engine::Get().Instantiate(*templ, &content->Object());
                copy->Set_Active(true);
                if (auto* button = copy->Get_Component<Shop_Item_Button_v01>())
                    button->Init_Button(item,
                                        [self](Shop_Item* clicked)
                                        {
                                            if (Shop_Screen_v01* screen = self.Get())
                                                screen->Button_Clicked(clicked);
                                        });
            }
    }
    if (::Scroll_Rect* scroll = Scroll_Rect.Get())
        scroll->Set_Horizontal_Normalized_Position(0.0f);
    Menu_Click();
}

void Shop_Screen_v01::Hide()
{
    Object().Set_Active(false);
    if (Game_Object* view = Character_View_Setup.Get())
        view->Set_Active(false);
    if (Rect_Transform* content = Shop_Menu_Content.Get())
        for (size_t i = 0; i < content->Object().Child_Count(); ++i)
            Engine::Get().Destroy(content->Object().Child(i));
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Save_Game_Data();
    Menu_Click();
}

void Shop_Screen_v01::Update_All_Buttons()
{
    if (Rect_Transform* content = Shop_Menu_Content.Get())
        for (size_t i = 0; i < content->Object().Child_Count(); ++i)
            if (auto* b = content->Object().Child(i)->Get_Component<Shop_Item_Button_v01>())
                b->Update_Button();
}

void Shop_Screen_v01::Button_Clicked(Shop_Item* item)
{
    if (!item)
        return;
    const Shop_Item::e_Item_State before = item->State;
    Ref<Shop_Screen_v01> self(this);
    Ref<Shop_Item> clicked(item);
    item->Item_Button_Clicked(
        [self, clicked, before]
        {
            Shop_Screen_v01* screen = self.Get();
            if (!screen)
                return;
            const std::string name = clicked ? clicked->Name() : std::string();
            Audio_Control* audio = GDG::Audio_Control.Get();
            Analytics_Control* analytics = GDG::Analytics_Control.Get();
            using S = Shop_Item::e_Item_State;
            if (before == S::In_Use && audio)
                audio->Play_Menu_Click();
            else if (before == S::Buyable)
            {
                if (audio)
                    audio->Play_Buy_Item();
                if (analytics)
                    analytics->Send_Buy_Now_Clicked_On_Shop(name);
            }
            else if (before == S::RV_Locked)
            {
                if (audio)
                    audio->Play_Menu_Click();
                if (analytics)
                    analytics->Send_Watch_Ad_Clicked_On_Shop(name);
            }
            screen->Update_All_Buttons();
        });
}
