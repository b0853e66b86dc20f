/*
 * Moves the rendering camera to a chosen placement once per physics step. The Set methods only
 * pick the target and start a glide; Late_Physics_Update does the moving. Its order matters: take
 * back the last step's pull, glide or snap to the placement, pull in front of solids, then add the
 * shake on top. Solid_Pull and Solid_Clear carry the solid handling from one step to the next.
 */
#include "gameplay/Camera_Control.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Solid.h"
#include "gameplay/Game_Camera_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Smooth_Damp.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Screen.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "services/Flying_Banner_Control.h"

void Camera_Control::Reflect(Reflector& r)
{
    r.Field("Camera", &Camera_Control::Camera);
    r.Field("Home_Camera", &Camera_Control::Home_Camera);
    r.Field("Game_Camera", &Camera_Control::Game_Camera);
    r.Field("Game_Cameras", &Camera_Control::Game_Cameras);
    r.Field("Game_Camera_Control", &Camera_Control::Game_Camera_Control);
    // Run-time state, readable by tools.
    r.Field("Target_Cam", &Camera_Control::Target_Cam);
    r.Field("Cam_Shake_Duration", &Camera_Control::Cam_Shake_Duration);
    r.Field("shakeDuration", &Camera_Control::shakeDuration);
    r.Field("shakeAmount", &Camera_Control::shakeAmount);
    r.Field("decreaseFactor", &Camera_Control::decreaseFactor);
    r.Field("Smooth_Animate", &Camera_Control::Smooth_Animate);
    r.Field("Shake_Scale", &Camera_Control::Shake_Scale);
    r.Field("Solid_Pull", &Camera_Control::Solid_Pull);
    r.Field("Solid_Clear", &Camera_Control::Solid_Clear);
    r.Method("Set_Level_Game_Camera", &Camera_Control::Set_Level_Game_Camera);
    r.Method("Set_Game_Camera", &Camera_Control::Set_Game_Camera);
    r.Method("Set_Home_Camera", &Camera_Control::Set_Home_Camera);
    r.Method("Stop_Follow", &Camera_Control::Stop_Follow);
    r.Method("Camera_Shake", &Camera_Control::Camera_Shake);
    // Queries and steps a script may call as well.
    r.Method("Late_Physics_Update", &Camera_Control::Late_Physics_Update);
}
STOMP_REGISTER_COMPONENT(Camera_Control);

namespace
{
// fmod keeps the sign, so negatives need the extra turn: -30 becomes 330, and 725 becomes 5.
float Wrap_360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

Vec3 Wrapped_Angles(const Transform& t)
{
    const Vec3 e = t.Euler_Angles();
    return {Wrap_360(e.x), Wrap_360(e.y), Wrap_360(e.z)};
}
} // namespace

void Camera_Control::Set_Game_Camera()
{
    Target_Cam = Game_Camera;
    Smooth_Animate = true;
    if (Game_Camera_Control)
    {
        // With no player the rig is given a null target. After a fall this call is also what gives
        // the rig its target back, undoing Stop_Follow.
        const Player_Control* player = GDG::Player_Control.Get();
        Game_Camera_Control->Set_Target(player ? player->Camera_Target.Get() : nullptr);
    }
}

void Camera_Control::Set_Level_Game_Camera(int level_Camera)
{
    // An index outside the list leaves the present camera and the banner as they are.
    if (level_Camera < 0 || level_Camera >= int(Game_Cameras.size()))
    {
        Log::Warning("No game camera " + std::to_string(level_Camera));
        return;
    }
    // Kept in Game_Camera, so a later plain Set_Game_Camera returns to this level's placement.
    Game_Camera = Game_Cameras[size_t(level_Camera)];
    Set_Game_Camera();
    // The side view of Cam_01 leaves room for the banner.
    Flying_Banner_Control* banner = GDG::UI_Control ? GDG::UI_Control->Flying_Banner_Control.Get() : nullptr;
    if (!banner)
        return;
    if (level_Camera == 1)
        banner->Show_Banner();
    else
        banner->Hide_Banner();
}

void Camera_Control::Set_Home_Camera()
{
    Target_Cam = Home_Camera;
    Smooth_Animate = true;
}

void Camera_Control::Stop_Follow()
{
    // Target_Cam stays set: the camera still holds to its placement, only the rig loses what it
    // followed.
    if (Game_Camera_Control)
        Game_Camera_Control->Set_Target(nullptr);
}

void Camera_Control::Camera_Shake()
{
    Camera_Shake_Scaled(1.0f);
}

void Camera_Control::Camera_Shake_Scaled(float scale)
{
    // A new shake restarts the time instead of adding to it, and replaces the old scale. A scale
    // of zero or less counts as 1.
    shakeDuration = Cam_Shake_Duration;
    Shake_Scale = scale > 0.0f ? scale : 1.0f;
}

void Camera_Control::Late_Physics_Update()
{
    const ::Camera* placement = Target_Cam.Get();
    ::Camera* camera = Camera.Get();
    if (!placement || !camera)
        return;
    const float dt = Time::Fixed_Delta_Time();
    Transform& cam = camera->Get_Transform();
    const Transform& target = placement->Get_Transform();
    // The glide and the shake work on the placement's own line; the way round a solid is
    // taken afresh every step.
    cam.Set_Position(cam.Position() + Solid_Pull);
    // Cleared at once, so it stays zero unless Keep_Clear_Of_Solids pulls the camera in again
    // during this step.
    Solid_Pull = {};

    if (Smooth_Animate)
    {
        // The settling time and the time step are both dt, which makes for a very quick glide.
        cam.Set_Position(Smooth_Damp::Towards(cam.Position(), target.Position(), Vel_Move, dt, dt));
        // Angle by angle, as the placements are authored; a turn across 0/360 goes the long way.
        const Vec3 angles =
            Smooth_Damp::Towards(Wrapped_Angles(cam), Wrapped_Angles(target), Vel_Rot, dt, dt);
        cam.Set_Euler_Angles(angles);
        // A squared distance, so the glide ends within about 0.003 units. The angles are not
        // tested; the rigid branch closes what is left of the turn on the next step.
        if ((cam.Position() - target.Position()).Sqr_Magnitude() < 0.00001f)
            Smooth_Animate = false;
    }
    else
    {
        cam.Set_Position_And_Rotation(target.Position(), target.Rotation());
    }

    // Before the shake, so that Solid_Pull holds only the way round the solid and no random
    // offset.
    Keep_Clear_Of_Solids(cam, *camera, dt);

    originalPos = cam.Position();
    if (shakeDuration > 0.0f)
    {
        cam.Set_Position(originalPos + Random::Inside_Unit_Sphere() * (shakeAmount * Shake_Scale));
        // At decreaseFactor 2 a shake of 0.2 s is over after 0.1 s. The radius does not shrink
        // meanwhile.
        shakeDuration -= dt * decreaseFactor;
    }
    else
    {
        shakeDuration = 0.0f;
        cam.Set_Position(originalPos);
    }
}

void Camera_Control::Keep_Clear_Of_Solids(Transform& cam, const ::Camera& camera, float dt)
{
    const Game_Object* look = Game_Camera_Control ? Game_Camera_Control->Camera_Target.Get() : nullptr;
    if (!look)
        return;
    Engine& engine = Get_Engine();
    // The list spans engines and includes switched-off solids. A solid is listed from its
    // constructor on, so attachment is tested before anything else is asked of it.
    std::vector<const Camera_Solid*> solids;
    for (const Camera_Solid* s : Camera_Solid::All())
        if (s->Is_Attached() && s->Is_Active_And_Enabled() && &s->Get_Engine() == &engine)
            solids.push_back(s);
    const Vec3 from = look->Get_Transform().Position();
    const Vec3 lens = cam.Position();
    const Vec3 line = lens - from;
    if (line.Sqr_Magnitude() < 1e-8f)
        return;
    // Nearer her until the lens sees her pelvis and her head past every solid; a few rounds,
    // since the lines to her head turn as the lens moves.
    float clear = 1.0f; // share of the line the camera may keep
    for (int round = 0; round < 4 && !solids.empty(); ++round)
    {
        const float free = Solid_Free_Share(solids, {from, from + Vec3{0.0f, Sight_Height, 0.0f}},
                                            from + line * clear, cam, camera);
        if (free >= 1.0f)
            break;
        // The free share is measured on the line as already shortened, so the rounds multiply: 0.5
        // and then 0.8 leave 0.4 of the full line.
        clear *= free;
    }
    // The minimum pulls in at once but lets out slowly: from 1 to a clear share of 0.4 takes one
    // step, while going back from 0.6 to 1 takes 0.4 * 0.4 s = 0.16 s.
    Solid_Clear = std::min(clear, Solid_Clear + dt / Solid_Release_Time);
    if (Solid_Clear >= 1.0f)
    {
        Solid_Clear = 1.0f;
        return;
    }
    const Vec3 placed = from + line * Solid_Clear;
    Solid_Pull = lens - placed;
    cam.Set_Position(placed);
}

float Camera_Control::Solid_Free_Share(const std::vector<const Camera_Solid*>& solids,
                                       std::initializer_list<Vec3> sights, Vec3 lens, const Transform& cam,
                                       const ::Camera& camera)
{
    // The near plane's corners as well as its centre: a wall beside the line still fills the
    // picture when the near plane reaches into it.
    const float near = camera.Near_Clip;
    // Half the near plane's height from half the vertical angle: near 0.3 and 60 degrees give
    // about 0.173. The width follows from the screen's aspect, with the height held to at least 1
    // against division by zero.
    const float half_h = near * std::tan(camera.Field_Of_View * 0.5f * 3.14159265f / 180.0f);
    const float half_w = half_h * float(Screen::Width()) / float(std::max(1, Screen::Height()));
    const Vec3 centre = lens + cam.Forward() * near;
    const Vec3 right = cam.Right() * half_w, up = cam.Up() * half_h;
    const Vec3 points[] = {lens, centre + right + up, centre + right - up, centre - right + up,
                           centre - right - up};
    float clear = 1.0f;
    for (const Vec3& from : sights)
        for (const Vec3& p : points)
        {
            const float reach = std::sqrt((p - from).Sqr_Magnitude());
            // A point on top of the sight has no line to test, and the division by reach below
            // would blow up.
            if (reach < 1e-4f)
                continue;
            for (const Camera_Solid* s : solids)
                if (const float entry = s->Entry(from, p); entry <= 1.0f)
                    clear = std::min(clear, entry - Solid_Gap / reach);
        }
    // An entry at 0 less the gap would be negative and put the camera beyond the point it looks
    // at.
    return std::max(0.0f, clear);
}
