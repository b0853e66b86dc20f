/*
 * Judges objects against the current screen in two ways: those with a Rect_Transform by their
 * canvas and screen rectangle, the others by the main camera's view. Nothing is cached here, so an
 * answer holds just for the moment of the call.
 */
#include "app/Scenario_View.h"

#include <algorithm>

#include "platform/backend/common/Scene_Draw_List.h"
#include "platform/render/Camera.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"

namespace
{
bool Overlaps_Screen(const Rect& r)
{
    const float w = float(Screen::Width()), h = float(Screen::Height());
    // A rectangle that only touches an edge shows no pixel.
    return r.width > 0.0f && r.height > 0.0f && r.x < w && r.x + r.width > 0.0f && r.y < h &&
           r.y + r.height > 0.0f;
}
} // namespace

bool Scenario_View::Is_Active(const Game_Object* object)
{
    return object && object->Active_In_Hierarchy();
}

bool Scenario_View::Is_Visible(const Game_Object& object)
{
    if (!object.Active_In_Hierarchy())
        return false;
    // Having a Rect_Transform settles the path: without an enabled canvas the object is hidden,
    // and the camera is not tried.
    if (auto* rt = object.Get_Component<Rect_Transform>())
    {
        // Interface objects are drawn only as part of an enabled canvas.
        const Canvas* canvas = rt->Get_Canvas();
        if (!canvas || !canvas->Is_Active_And_Enabled() || Canvas_Group::Group_Alpha(object) <= 0.0f)
            return false;
        return Overlaps_Screen(rt->Screen_Rect());
    }
    const Camera* camera = Camera::Main();
    // The minimum of 1 avoids dividing by a zero height.
    const float aspect = float(Screen::Width()) / float(std::max(1, Screen::Height()));
    return camera && Scene_Draw_List::Object_In_View(object, *camera, aspect);
}

std::optional<Rect> Scenario_View::Screen_Fractions(const Game_Object& object)
{
    auto* rt = object.Get_Component<Rect_Transform>();
    if (!rt)
        return std::nullopt;
    const Rect r = rt->Screen_Rect();
    const float w = float(std::max(1, Screen::Width())), h = float(std::max(1, Screen::Height()));
    // Screen_Rect has y going up, so the top edge is y + height, measured down from h: with h 500,
    // y 400 and height 50 it gives 0.1. Nothing is clamped, so a rectangle partly off screen can
    // give values below 0 or above 1.
    return Rect(r.x / w, (h - (r.y + r.height)) / h, r.width / w, r.height / h);
}
