/*
 * Draws one shop offer and passes its clicks to a callback. Update_Button sets the icon, price,
 * video and terms from the current item, and can be called again whenever the item changes, since
 * it resets what it shows. Click_Button leaves the rest of the deal to Click_Callback. The video
 * needs a render texture, which the button makes on first use, keeps by name and gives back in
 * On_Destroy.
 */
#include "shop/Stomp_Shop_Item_Button.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Render_Texture.h"
#include "platform/render/Video_Player.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raw_Image.h"
#include "platform/ui/Text.h"
#include "services/Audio_Control.h"
#include "shop/Shop_Item.h"

void Stomp_Shop_Item_Button::Reflect(Reflector& r)
{
    r.Field("Shop_Item", &Stomp_Shop_Item_Button::Shop_Item)
        .Field("Owned_View", &Stomp_Shop_Item_Button::Owned_View)
        .Field("Buyable_View", &Stomp_Shop_Item_Button::Buyable_View)
        .Field("Watch_Ads_View", &Stomp_Shop_Item_Button::Watch_Ads_View)
        .Field("Item_Icon", &Stomp_Shop_Item_Button::Item_Icon)
        .Field("Item_Video", &Stomp_Shop_Item_Button::Item_Video)
        .Field("Item_Video_Player", &Stomp_Shop_Item_Button::Item_Video_Player)
        .Field("Render_Texture", &Stomp_Shop_Item_Button::Render_Texture)
        .Field("Item_Price", &Stomp_Shop_Item_Button::Item_Price)
        .Field("Click_Countdown", &Stomp_Shop_Item_Button::Click_Countdown)
        .Method("Update_Button", &Stomp_Shop_Item_Button::Update_Button)
        .Method("Click_Button", &Stomp_Shop_Item_Button::Click_Button);
    // Queries and steps a script may call as well.
    r.Method("Init_Button", &Stomp_Shop_Item_Button::Init_Button);
}
STOMP_REGISTER_COMPONENT(Stomp_Shop_Item_Button);

void Stomp_Shop_Item_Button::Update_Button()
{
    const ::Shop_Item* item = Shop_Item.Get();
    if (!item)
        return;
    // All three views go off first, so at most one is on at the end and a state without a view
    // shows none.
    GDG_Utils::Set_Active(Owned_View, false);
    GDG_Utils::Set_Active(Buyable_View, false);
    GDG_Utils::Set_Active(Watch_Ads_View, false);
    if (Image* icon = Item_Icon.Get())
        icon->Set_Sprite(item->Image);
    if (Text* price = Item_Price.Get())
        price->Set_Text(std::to_string(item->Price));
    Raw_Image* video = Item_Video.Get();
    // Without both a clip and a Raw_Image to draw on, the icon stands in.
    if (item->Video_Clip.Is_Set() && video)
    {
        if (!Item_Video_Player)
            Item_Video_Player = video->Object().Get_Component<Video_Player>();
        // The name doubles as the marker that a texture exists, so later updates reuse it rather
        // than make another.
        if (Render_Texture.empty())
            Render_Texture = Render_Texture::Create(320, 320, 16).Name();
        if (Video_Player* player = Item_Video_Player.Get())
        {
            player->Target_Texture = Render_Texture;
            player->Set_Clip(item->Video_Clip);
        }
        video->Set_Texture(Render_Texture);
        if (Image* icon = Item_Icon.Get())
            icon->Object().Set_Active(false);
        video->Object().Set_Active(true);
    }
    else
    {
        if (Image* icon = Item_Icon.Get())
            icon->Object().Set_Active(true);
        if (video)
            video->Object().Set_Active(false);
    }
    using S = ::Shop_Item::e_Item_State;
    // Availability is tested before the state, so an available item shows as owned whatever its
    // State says.
    if (item->Is_Available())
        GDG_Utils::Set_Active(Owned_View, true);
    else if (item->State == S::RV_Locked)
        GDG_Utils::Set_Active(Watch_Ads_View, true);
    else if (item->State == S::Buyable)
        GDG_Utils::Set_Active(Buyable_View, true);
}

void Stomp_Shop_Item_Button::Click_Button()
{
    ::Shop_Item* item = Take_Click();
    if (!item)
        return;
    // Available items end here, with no sound and no callback.
    if (item->Is_Available())
        return;
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    if (Click_Callback)
        Click_Callback(item);
}

void Stomp_Shop_Item_Button::On_Destroy()
{
    // An empty name means no video was ever set up, so there is nothing to release.
    if (!Render_Texture.empty())
        Render_Texture::Release(Render_Texture);
}
