#include "shop/Shop_Character_View.h"

#include "gameplay/Wearing_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Render_Texture.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"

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
        .Method("UpdateLegsOnGround", &Shop_Character_View::UpdateLegsOnGround);
}
STOMP_REGISTER_COMPONENT(Shop_Character_View);

void Shop_Character_View::Awake()
{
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
    // Linked and dressed; from now on it shows only with the shop screen.
    if (Hide_On_Start)
        Object().Set_Active(false);
}

void Shop_Character_View::On_Destroy()
{
    if (!Render_Texture_Name.empty())
        Render_Texture::Release(Render_Texture_Name);
}

void Shop_Character_View::Set_Camera(int index)
{
    if (index < 0 || index >= int(Cameras.size()))
        return;
    Camera* pose = Cameras[size_t(index)].Get();
    Camera* cam = Render_Cam.Get();
    if (!pose || !cam)
        return;
    Tweens().Field_Of_View_To(cam, pose->Field_Of_View, Anim_Duration);
    Tweens().Move_To(&cam->Object(), pose->Get_Transform().Position(), Anim_Duration);
    Tweens().Rotate_To(&cam->Object(), pose->Get_Transform().Euler_Angles(), Anim_Duration);
}

void Shop_Character_View::UpdateLegsOnGround()
{
    Game_Object* body = FemalTransform.Get();
    if (!body)
        return;
    const bool shoes = WearonControl && WearonControl->GetIsWearingShoes();
    Vec3 p = body->Get_Transform().Position();
    p.y = shoes ? 0.0f : -0.038f;
    body->Get_Transform().Set_Position(p);
}
