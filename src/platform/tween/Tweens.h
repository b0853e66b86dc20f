#pragma once

#include <functional>

#include "platform/math/Colour.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Camera;
class Component;
class Game_Object;

// The tween constructors. Each returns a running tween (see Tween for the defaults).
//
// Transform tweens aim at an object: they end, quietly, when it is destroyed, and
// Kill_Target(object) ends them. Start values are read when a tween starts (after its
// delay), so a caller may set a start pose first, as the window-open animation does:
//     t.Set_Local_Scale(start); Tweens::Scale_To(window, Vec3::One(), 0.35f).Set_Ease(Ease::Out_Cubic);
// The generic To forms tween anything through a getter and a setter (UI colours, fill
// amounts, a group's opacity, materials); give them an owner with Set_Owner so that they end
// with what they animate.
class Tweens
{
public:
    //--- Transform
    static Tween Scale_To(Game_Object* object, Vec3 scale, float duration);
    static Tween Scale_To(Game_Object* object, float uniform_scale, float duration);
    static Tween Move_To(Game_Object* object, Vec3 world_position, float duration);
    static Tween Local_Move_To(Game_Object* object, Vec3 local_position, float duration);
    // The shortest turn to the rotation of these Euler angles (degrees).
    static Tween Rotate_To(Game_Object* object, Vec3 world_euler, float duration);
    static Tween Local_Rotate_To(Game_Object* object, Vec3 local_euler, float duration);

    // Punches swing around the start value and come back to it exactly: vibrato is swings per
    // second (at least one), elasticity (0..1) how far each swing goes past the start the other way.
    // They act on the local values and ease linearly unless set otherwise.
    static Tween Punch_Scale(Game_Object* object, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
    static Tween Punch_Position(Game_Object* object, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
    // punch in Euler degrees.
    static Tween Punch_Rotation(Game_Object* object, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);

    // Shakes jump between random offsets (drawn from the shared Random when the shake starts)
    // and end at the start value: vibrato offsets per second, each turned up to randomness
    // degrees away from the reverse of the last one, shrinking towards the end when fade_out.
    static Tween Shake_Position(Game_Object* object, float duration, Vec3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fade_out = true);
    static Tween Shake_Scale(Game_Object* object, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool fade_out = true);

    //--- Anything with a value
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static Tween To(std::function<Colour()> get, std::function<void(Colour)> set, Colour to, float duration);
    // From a given start instead of the current value.
    static Tween From_To(std::function<void(float)> set, float from, float to, float duration);
    static Tween From_To(std::function<void(Vec2)> set, Vec2 from, Vec2 to, float duration);
    static Tween From_To(std::function<void(Vec3)> set, Vec3 from, Vec3 to, float duration);
    static Tween From_To(std::function<void(Colour)> set, Colour from, Colour to, float duration);

    static Tween Colour_To(std::function<Colour()> get, std::function<void(Colour)> set, Colour to,
                           float duration)
    {
        return To(std::move(get), std::move(set), to, duration);
    }
    // Only the alpha of a colour moves.
    static Tween Fade_To(std::function<Colour()> get, std::function<void(Colour)> set, float alpha,
                         float duration);
    // Fill amounts and opacities of 0..1.
    static Tween Fill_To(std::function<float()> get, std::function<void(float)> set, float to, float duration)
    {
        return To(std::move(get), std::move(set), to, duration);
    }
    static Tween Field_Of_View_To(Camera* camera, float field_of_view, float duration);

    //--- Time
    // Calls callback once after seconds of game time.
    static Tween Delayed_Call(float seconds, std::function<void()> callback);
    static Sequence New_Sequence();

    //--- Ending
    // Ends every tween aimed at object (its transform tweens and those it owns).
    static int Kill_Target(const Game_Object* object, bool complete = false);
    static int Kill_Target(const Component* component, bool complete = false);
};
