#pragma once

#include <initializer_list>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Camera_Solid;
class Game_Camera_Control;
class Transform;

// Puts the rendering camera on the chosen placement (home, or one of the level's game
// placements carried by the follow rig): gliding after a change, rigidly afterwards, with a
// short shake on demand. Moved by the character right after each of her physics steps.
class Camera_Control : public Component
{
public:
    Ref<::Camera> Camera;
    Ref<::Camera> Home_Camera;
    Ref<::Camera> Game_Camera;
    // Indexed by Level_Control::e_Level_Camera.
    std::vector<Ref<::Camera>> Game_Cameras;
    Ref<::Camera> Target_Cam;
    Ref<::Game_Camera_Control> Game_Camera_Control;

    float Cam_Shake_Duration = 0.2f;
    float shakeDuration = 0.0f;
    float shakeAmount = 0.05f;
    float decreaseFactor = 1.0f;
    // Radius of the running shake as a share of shakeAmount: a big prop shakes harder.
    float Shake_Scale = 1.0f;
    Vec3 originalPos{};
    bool Smooth_Animate = false;
    Vec3 Vel_Move{};
    Vec3 Vel_Rot{};
    // How far the drawn camera stands in front of the placement this step, to keep a solid
    // prop (the slot machine's arch) out from between the lens and her; zero when nothing is
    // in the way.
    Vec3 Solid_Pull{};
    // Share of the line from the point it looks at to the placement that the camera keeps:
    // below 1 while a solid is in the way and while it eases back out after.
    float Solid_Clear = 1.0f;

    static void Reflect(Reflector& r);

    void Set_Game_Camera();
    // level_Camera is a Level_Control::e_Level_Camera number.
    void Set_Level_Game_Camera(int level_Camera);
    void Set_Home_Camera();
    void Stop_Follow();
    void Camera_Shake();
    // The same shake, its radius scaled (a crushed prop's size; 1 is an ordinary shake).
    void Camera_Shake_Scaled(float scale);
    void Late_Physics_Update();

    // Room kept between the camera's near plane and a solid in the way, metres.
    static constexpr float Solid_Gap = 0.05f;
    // Her head rides about this far above the point the rig follows; the camera keeps both in
    // sight.
    static constexpr float Sight_Height = 0.75f;
    // Seconds to ease from her side back out to the placement once the way is clear.
    static constexpr float Solid_Release_Time = 0.4f;

private:
    // Moves the camera towards the point it looks at until no Camera_Solid lies between that
    // point and the camera's lens (its position and near-plane corners); at once when one comes
    // into the way, over Solid_Release_Time when it has gone.
    void Keep_Clear_Of_Solids(Transform& cam, const ::Camera& camera, float dt);
    // How much of the lines from each sight point to a lens at `lens` (turned as `cam`) and its
    // near-plane corners is free of the solids, as a share of the line: 1 when all of it.
    static float Solid_Free_Share(const std::vector<const Camera_Solid*>& solids,
                                  std::initializer_list<Vec3> sights, Vec3 lens, const Transform& cam,
                                  const ::Camera& camera);
};
