#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Game_Object;
class Wearing_Control;

// The shop's preview: a character that wears the current selection, drawn by Render_Cam into a
// render texture that the shop screen shows. The camera glides to a pose per category.
class Shop_Character_View : public Component
{
public:
    Ref<Camera> Render_Cam;
    std::vector<Ref<Camera>> Cameras; // poses only, one per category
    Ref<::Wearing_Control> WearonControl;
    Ref<Game_Object> FemalTransform;
    float Anim_Duration = 0.2f;
    // The render texture the camera draws into and the shop's raw image shows.
    std::string Render_Texture_Name = "Shop_Character_View";
    int Render_Texture_Width = 512;
    int Render_Texture_Height = 768;
    // The preview lives active in the scene until it has linked itself, then waits hidden.
    bool Hide_On_Start = true;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;
    void On_Destroy() override;

    void Set_Camera(int index);
    void UpdateLegsOnGround();
    // Ties every catalogue item's icon (and its video clip) to the pieces this character wears
    // for it, so a window draws the item as itself wherever its icon shows.
    void Register_Item_Icons();
};
