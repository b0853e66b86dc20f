#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Colour.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Engine_Module.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Camera;
class Component;
class Engine;
class Game_Object;
struct Tween_Core;

// The tweens of one engine: makes them and plays them, once per frame after the Update hooks
// and routines, on game time. A tween made during a frame
// first moves on the next frame, so it starts at the game time it was made at. A component
// reaches its engine's manager with Tweens().
//
// Each constructor returns a running tween (see Tween for the defaults). Transform tweens aim
// at an object: they end, quietly, when it is destroyed, and Kill_Target(object) ends them.
// Start values are read when a tween starts (after its delay), so a caller may set a start
// pose first, as the window-open animation does:
//     t.Set_Local_Scale(start); Tweens().Scale_To(window, Vec3::One(), 0.35f).Set_Ease(Ease::Out_Cubic);
// The generic To forms tween anything through a getter and a setter (UI colours, fill
// amounts, a group's opacity, materials); give them an owner with Set_Owner so that they end
// with what they animate.
class Tween_Manager : public Engine_Module
{
public:
    explicit Tween_Manager(Engine& engine) : m_Engine(engine) {}

    // The engine's manager; added to it when it has none yet. The app adds it at start-up,
    // before the first frame, so that no other module's loop is running then.
    static Tween_Manager& Of(Engine& engine);

    //--- Transform
    Tween Scale_To(Game_Object* object, Vec3 scale, float duration);
    Tween Scale_To(Game_Object* object, float uniform_scale, float duration);
    Tween Move_To(Game_Object* object, Vec3 world_position, float duration);
    Tween Local_Move_To(Game_Object* object, Vec3 local_position, float duration);
    // The shortest turn to the rotation of these Euler angles (degrees).
    Tween Rotate_To(Game_Object* object, Vec3 world_euler, float duration);

    // A punch swings the local scale around its start value and brings it back exactly: vibrato
    // is swings per second (at least one), elasticity (0..1) how far each swing goes past the
    // start the other way. It eases linearly unless set otherwise.
    Tween Punch_Scale(Game_Object* object, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

    // A shake jumps the local scale between random offsets (drawn from the shared Random when the
    // shake starts) and ends at the start value: vibrato offsets per second, each turned up to
    // randomness degrees away from the reverse of the last one, shrinking towards the end when
    // fade_out.
    Tween Shake_Scale(Game_Object* object, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fade_out = true);

    //--- Anything with a value
    Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    Tween To(std::function<Colour()> get, std::function<void(Colour)> set, Colour to, float duration);
    // From a given start instead of the current value.
    Tween From_To(std::function<void(float)> set, float from, float to, float duration);
    Tween From_To(std::function<void(Vec2)> set, Vec2 from, Vec2 to, float duration);
    Tween From_To(std::function<void(Vec3)> set, Vec3 from, Vec3 to, float duration);
    Tween From_To(std::function<void(Colour)> set, Colour from, Colour to, float duration);

    Tween Colour_To(std::function<Colour()> get, std::function<void(Colour)> set, Colour to, float duration)
    {
        return To(std::move(get), std::move(set), to, duration);
    }
    // Only the alpha of a colour moves.
    Tween Fade_To(std::function<Colour()> get, std::function<void(Colour)> set, float alpha, float duration);
    Tween Field_Of_View_To(Camera* camera, float field_of_view, float duration);

    //--- Time
    // Calls callback once after seconds of game time.
    Tween Delayed_Call(float seconds, std::function<void()> callback);
    Sequence New_Sequence();

    //--- Running
    // Plays a tween built by hand; every constructor above ends here.
    void Add(std::shared_ptr<Tween_Core> tween);
    // Ends every tween aimed at object (its transform tweens and those it owns), and every tween
    // nested in a sequence aimed at it; returns how many.
    int Kill_Target(const Game_Object* object, bool complete = false);
    int Kill_Target(const Component* component, bool complete = false);
    // Top-level tweens still running or waiting.
    size_t Active_Count() const;

    void Frame_Update(float dt) override;

private:
    std::shared_ptr<Tween_Core> New_Core(float duration);
    std::shared_ptr<Tween_Core> New_Object_Core(Game_Object* object, float duration);
    int Kill_Aimed_At(const void* target, bool complete);

    Engine& m_Engine;
    std::vector<std::shared_ptr<Tween_Core>> m_Tweens;
    std::vector<std::shared_ptr<Tween_Core>> m_Added;
};
