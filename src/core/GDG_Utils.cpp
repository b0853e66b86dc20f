/*
 * Works without any stored state: the tag search walks the child tree recursively, the 3D rotation
 * reuses the 2D one, and a null parent or object simply yields nothing.
 */
#include "core/GDG_Utils.h"

#include <cmath>

#include "platform/scene/Game_Object.h"

namespace
{
void Collect_Tagged(const Game_Object& parent, std::string_view tag, std::vector<Game_Object*>& out)
{
    for (size_t i = 0; i < parent.Child_Count(); ++i)
    {
        Game_Object* child = parent.Child(i);
        if (child->Compare_Tag(tag))
            out.push_back(child);
        // Recurses whether or not the child matched, so tagged objects nested inside a tagged one
        // are found too.
        Collect_Tagged(*child, tag, out);
    }
}
} // namespace

std::vector<Game_Object*> GDG_Utils::FindObjectsWithTag(const Game_Object* parent, std::string_view tag)
{
    std::vector<Game_Object*> found;
    if (parent)
        Collect_Tagged(*parent, tag, found);
    return found;
}

Vec2 GDG_Utils::Rotate(Vec2 v, float delta)
{
    // The factor is pi / 180. Rotating (1, 0) by 90 gives c near 0 and s near 1, hence about (0,
    // 1).
    const float a = delta * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

Vec3 GDG_Utils::Rotate_Z(Vec3 v, float delta)
{
    const Vec2 xy = Rotate(Vec2(v.x, v.y), delta);
    return Vec3(xy.x, xy.y, v.z);
}

void GDG_Utils::Set_Active(const Ref<Game_Object>& object, bool active)
{
    if (Game_Object* o = object.Get())
        o->Set_Active(active);
}
