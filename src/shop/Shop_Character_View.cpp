/*
 * Runs the shop's preview character: its camera draws into a named render texture, glides between
 * stored poses, and the body's height follows whether shoes are worn. Awake prepares the texture;
 * Start links the view to the Wearing_Control, sets the height and registers the icons before the
 * view may hide itself. The icons reuse this character's own objects: the bare body is the common
 * figure, and wearable pieces are matched to catalogue items by name.
 */
#include "shop/Shop_Character_View.h"

#include "core/GDG.h"
#include "gameplay/Wear_Item.h"
#include "gameplay/Wearing_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Item_Icons.h"
#include "platform/render/Render_Texture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"

void Shop_Character_View::Reflect(Reflector& r)
{
    r.Field("Render_Cam", &Shop_Character_View::Render_Cam)
        .Field("Cameras", &Shop_Character_View::Cameras)
        .Field("WearonControl", &Shop_Character_View::WearonControl)
        .Field("FemalTransform", &Shop_Character_View::FemalTransform)
        .Field("Anim_Duration", &Shop_Character_View::Anim_Duration)
        .Field("Render_Texture_Name", &Shop_Character_View::Render_Texture_Name)
        .Field("Render_Texture_Width", &Shop_Character_View::Render_Texture_Width)
        .Field("Render_Texture_Height", &Shop_Character_View::Render_Texture_Height)
        .Field("Hide_On_Start", &Shop_Character_View::Hide_On_Start)
        .Method("Set_Camera", &Shop_Character_View::Set_Camera)
        .Method("UpdateLegsOnGround", &Shop_Character_View::UpdateLegsOnGround)
        .Method("Register_Item_Icons", &Shop_Character_View::Register_Item_Icons);
}
STOMP_REGISTER_COMPONENT(Shop_Character_View);

void Shop_Character_View::Awake()
{
    // With no name set, no texture is made and the camera keeps the target it already has.
    if (!Render_Texture_Name.empty())
    {
        Render_Texture::Create(Render_Texture_Name, Render_Texture_Width, Render_Texture_Height, 16);
        if (Camera* cam = Render_Cam.Get())
            cam->Target_Texture = Render_Texture_Name;
    }
}

void Shop_Character_View::Start()
{
    if (Wearing_Control* wearing = WearonControl.Get())
        wearing->SetShopCharacterView(this);
    UpdateLegsOnGround();
    Register_Item_Icons();
    // Linked and dressed; from now on it shows only with the shop screen.
    if (Hide_On_Start)
        Object().Set_Active(false);
}

void Shop_Character_View::On_Destroy()
{
    // The same test as in Awake. The release goes by name, so the name must not change while the
    // view lives.
    if (!Render_Texture_Name.empty())
        Render_Texture::Release(Render_Texture_Name);
}

// An index outside the list, an unset pose or a missing camera leaves the picture as it is.
void Shop_Character_View::Set_Camera(int index)
{
    if (index < 0 || index >= int(Cameras.size()))
        return;
    Camera* pose = Cameras[size_t(index)].Get();
    Camera* cam = Render_Cam.Get();
    if (!pose || !cam)
        return;
    // The three tweens start together and share one duration, so zoom, position and angle arrive
    // at the same moment. The pose camera is only read.
    Tweens().Field_Of_View_To(cam, pose->Field_Of_View, Anim_Duration);
    Tweens().Move_To(&cam->Object(), pose->Get_Transform().Position(), Anim_Duration);
    Tweens().Rotate_To(&cam->Object(), pose->Get_Transform().Euler_Angles(), Anim_Duration);
}

void Shop_Character_View::UpdateLegsOnGround()
{
    Game_Object* body = FemalTransform.Get();
    if (!body)
        return;
    // A missing WearonControl counts as barefoot.
    const bool shoes = WearonControl && WearonControl->GetIsWearingShoes();
    Vec3 p = body->Get_Transform().Position();
    // The height is set outright, not shifted, so repeated calls do not add up; x and z stay as
    // they are.
    p.y = shoes ? 0.0f : -0.038f;
    body->Get_Transform().Set_Position(p);
}

namespace
{
// The side an item reads best from: shoes from the side, faces and skin from the front, the
// rest turned a little so it looks solid.
float Icon_Yaw(const Shop_Item& item)
{
    using G = Shop_Item::e_Shop_Toggle_Group;
    // The order of the tests decides for an item that occupies several groups: one in both Shoes
    // and Hair gets 70, not 25.
    if (item.Occupies(G::Shoes))
        return 70.0f;
    if (item.Occupies(G::Glasses) || item.Occupies(G::Tatoo))
        return 0.0f;
    if (item.Occupies(G::Hair))
        return 25.0f;
    return 20.0f;
}

// The bare body: meshes that are switched on and belong to no wearable piece.
void Collect_Figure(Game_Object& object, std::vector<Ref<Game_Object>>& figure)
{
    // Ends the whole branch, so meshes below a wearable piece stay out even when they carry no
    // Wear_Item themselves.
    if (object.Get_Component<Wear_Item>())
        return;
    if (object.Get_Component<Renderer>())
        figure.emplace_back(&object);
    // An inactive child is skipped with everything under it; the object the search starts from is
    // not tested.
    for (size_t i = 0; i < object.Child_Count(); ++i)
        if (Game_Object* child = object.Child(i); child->Active_Self())
            Collect_Figure(*child, figure);
}
} // namespace

void Shop_Character_View::Register_Item_Icons()
{
    Wearing_Control* wearing = WearonControl.Get();
    ::Shop_Control* shop = GDG::Shop_Control.Get();
    // Both are needed: the shop supplies the items and the Wearing_Control the pieces. If either
    // is absent, no icon is registered.
    if (!wearing || !shop)
        return;
    std::vector<Ref<Game_Object>> figure;
    Collect_Figure(wearing->Object(), figure);
    Item_Icons& icons = Item_Icons::Of(Get_Engine());
    icons.Set_Figure(std::move(figure));
    // Every catalogue, not only the one in force: the remote configuration may switch later.
    for (const Ref<Game_Object>& list : shop->Shop_Lists)
    {
        if (!list)
            continue;
        for (const Shop_Item* item : list->Get_Components_In_Children<Shop_Item>(true))
        {
            std::vector<Ref<Game_Object>> pieces;
            // The piece's object name has to equal the item's Item_Name exactly. Several pieces
            // may share that name, and all of them go into the one icon.
            for (const Ref<Wear_Item>& piece : wearing->Wear_Items)
                if (piece && piece->Object().Name() == item->Item_Name())
                    pieces.emplace_back(&piece->Object());
            // An item this character has no piece for is left without an entry.
            if (pieces.empty())
                continue;
            // Worked out once, so the item's image and its clip's picture show the same angle.
            const float yaw = Icon_Yaw(*item);
            icons.Set(item->Image, pieces, yaw);
            // The in-level shop's stand-in for a video without frames shows the clip's picture.
            if (item->Video_Clip.Is_Set())
                icons.Set(item->Video_Clip.Name, pieces, yaw);
        }
    }
}
