#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/util/Random.h"

class Game_Object;

// Small helpers shared by the controllers.
class GDG_Utils
{
public:
    GDG_Utils() = delete;

    // Swaps every position from the end down to 2 with a partner at a multiple of five
    // (0 included), so positions 1 and the last multiple of five never move on their own.
    // The level list relies on this order rule, not on an even shuffle.
    template <class T> static void Shuffle_List(std::vector<T>& list);

    // A call of owner's method that does nothing once the owner is destroyed: for callbacks that
    // may arrive after the screen or object that asked for them is gone (videos, delays, buttons).
    template <class Owner, class... Args>
    static std::function<void(Args...)> While_Alive(Owner* owner, void (Owner::*method)(Args...))
    {
        return [self = Ref<Owner>(owner), method](Args... args)
        {
            if (Owner* alive = self.Get())
                (alive->*method)(std::forward<Args>(args)...);
        };
    }

    // Shows or hides an object a scene may leave unset; nothing happens without one.
    static void Set_Active(const Ref<Game_Object>& object, bool active);

    // Every descendant of parent (not parent itself) with this tag, depth-first pre-order.
    static std::vector<Game_Object*> FindObjectsWithTag(const Game_Object* parent, std::string_view tag);

    // v rotated counter-clockwise by delta degrees.
    static Vec2 Rotate(Vec2 v, float delta);
    // The same on x and y; z unchanged.
    static Vec3 Rotate_Z(Vec3 v, float delta);
};

template <class T> void GDG_Utils::Shuffle_List(std::vector<T>& list)
{
    for (int i = int(list.size()) - 1; i >= 2; --i)
    {
        if (i % 5 == 0)
            continue;
        int j = Random::Range(0, i + 1);
        while (j % 5 != 0)
            j = Random::Range(0, i + 1);
        std::swap(list[size_t(i)], list[size_t(j)]);
    }
}
