/*
 * Builds tweens and moves them on once a frame. A builder takes a core from New_Core, which queues
 * it in m_Added, and fills in what it needs of Begin, which captures the start, and Apply, which
 * writes the value for an eased progress. Frame_Update takes the queue into m_Tweens, advances the
 * cores that have no parent and drops the ended ones; nested cores are driven by their sequence.
 * Object tweens capture raw pointers, so they depend on the Owner token being checked before they
 * are applied.
 */
#include "platform/tween/Tween_Manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/math/Math_Utils.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Core.h"
#include "platform/util/Random.h"

// [SECTION] Running
// [SECTION] Helpers
// [SECTION] Transform
// [SECTION] Punch and shake
// [SECTION] Values
// [SECTION] Time and ending

//-----------------------------------------------------------------------------
// [SECTION] Running
//-----------------------------------------------------------------------------

Tween_Manager& Tween_Manager::Of(Engine& engine)
{
    // The module is made on first use and found again afterwards. The cast relies on Add_Module
    // returning the object just passed in.
    if (auto* m = engine.Get_Module<Tween_Manager>())
        return *m;
    return *static_cast<Tween_Manager*>(engine.Add_Module(std::make_unique<Tween_Manager>(engine)));
}

void Tween_Manager::Add(std::shared_ptr<Tween_Core> tween)
{
    // Frame_Update skips a tween stamped with the current frame, so one made earlier in the same
    // frame is not charged a dt that began before it existed.
    tween->Created_Frame = m_Engine.Frame_Count();
    m_Added.push_back(std::move(tween));
}

int Tween_Manager::Kill_Aimed_At(const void* target, bool complete)
{
    // Target is null on tweens without an owner, so a null argument would otherwise match every
    // one of them, delayed calls included.
    if (!target)
        return 0;
    int count = 0;
    // Copies: completion callbacks may add tweens.
    std::vector<std::shared_ptr<Tween_Core>> all = m_Tweens;
    // Tweens queued since the last update must be found as well.
    all.insert(all.end(), m_Added.begin(), m_Added.end());
    for (auto& t : all)
    {
        // A nested tween can still be in these lists; it is left to its sequence, which reaches it
        // through Kill_Nested_Target.
        if (!t->Is_Active() || t->Parent)
            continue;
        if (t->Target == target)
        {
            // A matching sequence counts as one, whatever it holds.
            t->Kill(complete);
            ++count;
        }
        else
            count += t->Kill_Nested_Target(target, complete);
    }
    return count;
}

size_t Tween_Manager::Active_Count() const
{
    // The same test that decides what stays in m_Tweens, so a sequence counts once and its nested
    // tweens not at all.
    auto live = [](const std::shared_ptr<Tween_Core>& t)
    { return t->Is_Active() && !t->Parent && t->Owner_Alive(); };
    return size_t(std::count_if(m_Tweens.begin(), m_Tweens.end(), live) +
                  std::count_if(m_Added.begin(), m_Added.end(), live));
}

void Tween_Manager::Frame_Update(float dt)
{
    const int64_t frame = m_Engine.Frame_Count();

    m_Tweens.insert(m_Tweens.end(), std::make_move_iterator(m_Added.begin()),
                    std::make_move_iterator(m_Added.end()));
    m_Added.clear();

    // Tweens made by callbacks below land in m_Added and start next frame.
    const size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        std::shared_ptr<Tween_Core> t = m_Tweens[i];
        // Parent is tested here because a tween is queued when made and may be put into a sequence
        // later; advancing it here too would run it on two clocks.
        if (!t->Is_Active() || t->Parent || t->Created_Frame == frame)
            continue;
        if (!t->Owner_Alive())
        {
            // Ends the nested tweens too, and calls no On_Complete.
            t->Mark_Killed();
            continue;
        }
        t->Advance(double(dt));
    }
    // Erased only after the loop, so the indices above stay valid. A nested tween leaves the list
    // here but lives on through the pointer in its sequence's Items.
    std::erase_if(m_Tweens, [](const std::shared_ptr<Tween_Core>& t)
                  { return !t->Is_Active() || t->Parent || !t->Owner_Alive(); });
}

std::shared_ptr<Tween_Core> Tween_Manager::New_Core(float duration)
{
    auto core = std::make_shared<Tween_Core>();
    // A negative duration becomes 0, and such a tween jumps to its end value on its first step
    // after the delay.
    core->Duration = std::max(0.0f, duration);
    Add(core);
    return core;
}

std::shared_ptr<Tween_Core> Tween_Manager::New_Object_Core(Game_Object* object, float duration)
{
    auto core = New_Core(duration);
    // Without an object the core is born killed. Callers still install lambdas that would
    // dereference the null pointer, and the Killed flag is what stops them from running.
    if (object)
    {
        core->Owner = object->Life();
        core->Target = object;
    }
    else
        core->Killed = true; // nothing to animate
    return core;
}

//-----------------------------------------------------------------------------
// [SECTION] Helpers
//-----------------------------------------------------------------------------

namespace
{
constexpr float k_Pi = 3.14159265358979f;

// Overloads under one name let the templates below serve each value type. This one does not clamp
// t, so an overshooting curve works: from 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return Vec2::Lerp(a, b, t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t)
{
    return Vec3::Lerp(a, b, t);
}
Colour Lerp(Colour a, Colour b, float t)
{
    return Colour::Lerp(a, b, t);
}

// Slerp that keeps going past 0..1, for eases that overshoot.
Quat Slerp_Unclamped(Quat a, Quat b, float t)
{
    if (t >= 0.0f && t <= 1.0f)
        return Quat::Slerp(a, b, t);
    // The turn that leads from a to b, since a * d equals b.
    Quat d = a.Inverse() * b;
    // A quaternion and its negative are the same rotation; the one with w >= 0 has a turn of at
    // most 180 degrees, so the path goes the short way.
    if (d.w < 0.0f)
        d = {-d.x, -d.y, -d.z, -d.w};
    // Rounding can push w just past 1, where acos would return NaN.
    const float half = std::acos(std::clamp(d.w, -1.0f, 1.0f));
    const float s = std::sin(half);
    // The two rotations nearly coincide, so there is no usable axis and the division below would
    // blow up.
    if (s < 1e-6f)
        return a;
    const Vec3 axis{d.x / s, d.y / s, d.z / s};
    // half is half the turn in radians. For rotations 90 degrees apart it is pi/4, and t = 1.1
    // gives a turn of 99 degrees from a.
    return (a * Quat::Angle_Axis(2.0f * half * t * Math_Utils::Rad_To_Deg, axis)).Normalized();
}

template <class T>
Tween Value_Tween(std::shared_ptr<Tween_Core> core, std::function<T()> get, std::function<void(T)> set, T to)
{
    // Shared so that Begin can store the start where Apply reads it. Begin runs once, after the
    // delay, so the tween starts from the value at that moment; without a getter it starts from
    // T(). Neither lambda captures core, which would make the core own itself.
    auto from = std::make_shared<T>();
    core->Begin = [get = std::move(get), from]
    {
        if (get)
            *from = get();
    };
    core->Apply = [set = std::move(set), from, to](float p)
    {
        if (set)
            set(Lerp(*from, to, p));
    };
    return Tween(core);
}

template <class T>
Tween Value_Tween_From(std::shared_ptr<Tween_Core> core, std::function<void(T)> set, T from, T to)
{
    // The start is given, so there is no Begin. Nothing is written until the delay has passed, not
    // even the from value.
    core->Apply = [set = std::move(set), from, to](float p)
    {
        if (set)
            set(Lerp(from, to, p));
    };
    return Tween(core);
}

// A transform value tween: reads the start through get and writes through set, both given the transform.
template <class T, class Get, class Set>
Tween Transform_Tween(std::shared_ptr<Tween_Core> core, Game_Object* object, Get get, Set set, T to)
{
    auto from = std::make_shared<T>();
    // object is dereferenced unchecked here and in Apply; a null one comes with a killed core, and
    // a destroyed one is caught by the Owner test.
    core->Begin = [object, from, get] { *from = get(object->Get_Transform()); };
    core->Apply = [object, from, set, to](float p) { set(object->Get_Transform(), Lerp(*from, to, p)); };
    return Tween(core);
}

Tween Rotation_Tween(std::shared_ptr<Tween_Core> core, Game_Object* object, Vec3 world_euler)
{
    auto from = std::make_shared<Quat>();
    // Only the orientation is kept, not the number of turns: 370 degrees about an axis is the same
    // target as 10.
    const Quat to = Quat::Euler(world_euler);
    core->Begin = [object, from] { *from = object->Get_Transform().Rotation(); };
    core->Apply = [object, from, to](float p)
    { object->Get_Transform().Set_Rotation(Slerp_Unclamped(*from, to, p)); };
    return Tween(core);
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Transform
//-----------------------------------------------------------------------------

Tween Tween_Manager::Scale_To(Game_Object* object, Vec3 scale, float duration)
{
    return Transform_Tween<Vec3>(
        New_Object_Core(object, duration), object, [](Transform& t) { return t.Local_Scale(); },
        [](Transform& t, Vec3 v) { t.Set_Local_Scale(v); }, scale);
}

Tween Tween_Manager::Scale_To(Game_Object* object, float uniform_scale, float duration)
{
    return Scale_To(object, Vec3{uniform_scale, uniform_scale, uniform_scale}, duration);
}

// The start is read when the tween begins, not when it is made, so of two moves appended to a
// sequence the second sets out from where the first ended.
Tween Tween_Manager::Move_To(Game_Object* object, Vec3 world_position, float duration)
{
    return Transform_Tween<Vec3>(
        New_Object_Core(object, duration), object, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vec3 v) { t.Set_Position(v); }, world_position);
}

Tween Tween_Manager::Local_Move_To(Game_Object* object, Vec3 local_position, float duration)
{
    return Transform_Tween<Vec3>(
        New_Object_Core(object, duration), object, [](Transform& t) { return t.Local_Position(); },
        [](Transform& t, Vec3 v) { t.Set_Local_Position(v); }, local_position);
}

Tween Tween_Manager::Rotate_To(Game_Object* object, Vec3 world_euler, float duration)
{
    return Rotation_Tween(New_Object_Core(object, duration), object, world_euler);
}

//-----------------------------------------------------------------------------
// [SECTION] Punch and shake
//-----------------------------------------------------------------------------

namespace
{
// Vibrato counts swings per second, at least one over the whole tween.
int Swing_Count(int vibrato, float duration)
{
    // A vibrato of 10 over 0.25 s gives 2.5, rounded to 3. A vibrato below 1 counts as 1.
    return std::max(1, int(std::lround(float(std::max(vibrato, 1)) * duration)));
}

// A decaying swing: 0 at both ends, the backward half-swings scaled by elasticity.
float Punch_Wave(float p, int swings, float elasticity)
{
    // Also catches progress outside 0..1 from a curve that overshoots, so the scale then rests at
    // its start.
    if (p <= 0.0f || p >= 1.0f)
        return 0.0f;
    // Each swing is half a sine wave. With 3 swings and elasticity 0.5, p = 1/6 gives 1 * 5/6 =
    // 0.83 and p = 0.5 gives -1 * 0.5 * 0.5 = -0.25.
    float s = std::sin(p * float(swings) * k_Pi);
    if (s < 0.0f)
        s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * (1.0f - p);
}

// Punches and shakes move the local scale by an offset from the scale it started at.
Tween Scale_Offset_Tween(std::shared_ptr<Tween_Core> core, Game_Object* object, std::function<void()> begin,
                         std::function<Vec3(float)> offset)
{
    // The offset function has its own shape over time; the default Out_Quad would crowd the swings
    // towards the beginning.
    core->Curve = Ease::Linear;
    auto start = std::make_shared<Vec3>();
    core->Begin = [object, start, begin = std::move(begin)]
    {
        *start = object->Get_Transform().Local_Scale();
        if (begin)
            begin();
    };
    // Writes start plus offset instead of adding to the current scale, so nothing builds up from
    // frame to frame.
    core->Apply = [object, start, offset = std::move(offset)](float p)
    { object->Get_Transform().Set_Local_Scale(*start + offset(p)); };
    return Tween(core);
}

// The offsets a shake passes through, at even times after 0; the last one is zero.
std::vector<Vec3> Shake_Points(float duration, Vec3 strength, int vibrato, float randomness, bool fade_out)
{
    // At least two points: one real swing and the closing zero, which the loop below leaves
    // untouched.
    const int n = std::max(2, Swing_Count(vibrato, duration));
    std::vector<Vec3> points(size_t(n), Vec3{});
    Vec3 dir = Random::On_Unit_Sphere();
    for (int k = 0; k < n - 1; ++k)
    {
        if (k > 0)
        {
            // Swing back the other way, turned at random about an axis across the last swing.
            Vec3 axis = Vec3::Cross(dir, Random::On_Unit_Sphere());
            // The cross product vanishes when the random vector is parallel to dir. Up replaces
            // it, or Right when dir itself lies along Up.
            if (axis.Sqr_Magnitude() < 1e-8f)
                axis = Vec3::Cross(dir, Vec3::Up()).Sqr_Magnitude() > 1e-8f ? Vec3::Cross(dir, Vec3::Up())
                                                                            : Vec3::Right();
            // Randomness is in degrees: 0 swings straight back, and 90 turns the reversed
            // direction by up to 90 either way.
            dir = Quat::Angle_Axis(Random::Range(-randomness, randomness), axis) * (-dir);
        }
        // With n = 5 the amounts are 1, 0.75, 0.5 and 0.25, and the last point is 0.
        const float amount = fade_out ? float(n - 1 - k) / float(n - 1) : 1.0f;
        points[size_t(k)] = Vec3::Scale(dir, strength) * amount;
    }
    return points;
}

Vec3 Shake_At(const std::vector<Vec3>& points, float p)
{
    if (points.empty() || p <= 0.0f || p >= 1.0f)
        return Vec3{};
    // Point i is reached at p = (i + 1) / size, with zero before the first. With 4 points, p =
    // 0.375 gives x = 1.5, halfway from points[0] to points[1].
    const float x = p * float(points.size());
    // For p just below 1 the product can round up to the size, which would index past the end.
    const int i = std::min(int(x), int(points.size()) - 1);
    const Vec3 a = i == 0 ? Vec3{} : points[size_t(i - 1)];
    return Vec3::Lerp(a, points[size_t(i)], x - float(i));
}

} // namespace

Tween Tween_Manager::Punch_Scale(Game_Object* object, Vec3 punch, float duration, int vibrato,
                                 float elasticity)
{
    const int swings = Swing_Count(vibrato, duration);
    return Scale_Offset_Tween(New_Object_Core(object, duration), object, {},
                              [punch, swings, elasticity](float p)
                              { return punch * Punch_Wave(p, swings, elasticity); });
}

Tween Tween_Manager::Shake_Scale(Game_Object* object, float duration, Vec3 strength, int vibrato,
                                 float randomness, bool fade_out)
{
    // Drawn when the shake starts, so that its delay does not change the draws.
    auto points = std::make_shared<std::vector<Vec3>>();
    // Both lambdas hold the same vector: the first fills it, the second reads it. Begin runs once,
    // so later loops replay the same points.
    return Scale_Offset_Tween(
        New_Object_Core(object, duration), object,
        [=] { *points = Shake_Points(duration, strength, vibrato, randomness, fade_out); },
        [points](float p) { return Shake_At(*points, p); });
}

//-----------------------------------------------------------------------------
// [SECTION] Values
//-----------------------------------------------------------------------------

Tween Tween_Manager::To(std::function<float()> get, std::function<void(float)> set, float to, float duration)
{
    // No Owner or Target is set, so whatever get and set refer to must outlive the tween unless
    // the caller adds Set_Owner.
    return Value_Tween<float>(New_Core(duration), std::move(get), std::move(set), to);
}

Tween Tween_Manager::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration)
{
    return Value_Tween<Vec2>(New_Core(duration), std::move(get), std::move(set), to);
}

Tween Tween_Manager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration)
{
    return Value_Tween<Vec3>(New_Core(duration), std::move(get), std::move(set), to);
}

Tween Tween_Manager::To(std::function<Colour()> get, std::function<void(Colour)> set, Colour to,
                        float duration)
{
    return Value_Tween<Colour>(New_Core(duration), std::move(get), std::move(set), to);
}

Tween Tween_Manager::From_To(std::function<void(float)> set, float from, float to, float duration)
{
    return Value_Tween_From<float>(New_Core(duration), std::move(set), from, to);
}

Tween Tween_Manager::From_To(std::function<void(Vec2)> set, Vec2 from, Vec2 to, float duration)
{
    return Value_Tween_From<Vec2>(New_Core(duration), std::move(set), from, to);
}

Tween Tween_Manager::From_To(std::function<void(Vec3)> set, Vec3 from, Vec3 to, float duration)
{
    return Value_Tween_From<Vec3>(New_Core(duration), std::move(set), from, to);
}

Tween Tween_Manager::From_To(std::function<void(Colour)> set, Colour from, Colour to, float duration)
{
    return Value_Tween_From<Colour>(New_Core(duration), std::move(set), from, to);
}

Tween Tween_Manager::Fade_To(std::function<Colour()> get, std::function<void(Colour)> set, float alpha,
                             float duration)
{
    auto core = New_Core(duration);
    auto from = std::make_shared<Colour>();
    core->Begin = [get = std::move(get), from]
    {
        if (get)
            *from = get();
    };
    // Red, green and blue come from the captured start on each write, so a change made to them
    // during the fade is overwritten.
    core->Apply = [set = std::move(set), from, alpha](float p)
    {
        if (set)
            set(Colour{from->r, from->g, from->b, Lerp(from->a, alpha, p)});
    };
    return Tween(core);
}

Tween Tween_Manager::Field_Of_View_To(Camera* camera, float field_of_view, float duration)
{
    // Gives an empty handle, where the object tweens give a killed core; both report inactive.
    if (!camera)
        return Tween();
    // Set_Owner also sets Target, so Kill_Target on the camera finds this tween. It returns a
    // reference to a temporary, which is copied into the result before the temporary goes.
    return To([camera] { return camera->Field_Of_View; }, [camera](float v) { camera->Field_Of_View = v; },
              field_of_view, duration)
        .Set_Owner(camera);
}

//-----------------------------------------------------------------------------
// [SECTION] Time and ending
//-----------------------------------------------------------------------------

Tween Tween_Manager::Delayed_Call(float seconds, std::function<void()> callback)
{
    // The wait is the tween's duration and there is nothing to apply. Loops lengthen the wait
    // without repeating the call: 2 s with 3 loops calls once, after 6 s. Kill(true) calls at
    // once, a plain Kill not at all.
    auto core = New_Core(seconds);
    core->Curve = Ease::Linear;
    core->On_Complete = std::move(callback);
    return Tween(core);
}

Sequence Tween_Manager::New_Sequence()
{
    // The length starts at 0 and grows with each entry. Entries should be added before the first
    // update that advances the sequence, since an empty one completes there.
    auto core = New_Core(0.0f);
    core->Is_Sequence = true;
    // Eased progress times Duration is the clock of the nested tweens, so any other curve would
    // warp their timing.
    core->Curve = Ease::Linear;
    return Sequence(core);
}

int Tween_Manager::Kill_Target(const Game_Object* object, bool complete)
{
    // Matches by address only: tweens owned by one of the object's components have that component
    // as target and are not ended here.
    return Kill_Aimed_At(object, complete);
}

int Tween_Manager::Kill_Target(const Component* component, bool complete)
{
    return Kill_Aimed_At(component, complete);
}
