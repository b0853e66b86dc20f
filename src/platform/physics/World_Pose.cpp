/*
 * Takes a snapshot of an object's world transform for later comparison.
 */
#include "platform/physics/World_Pose.h"

#include "platform/scene/Game_Object.h"

World_Pose World_Pose::Of(const Game_Object& object)
{
    const Transform& t = object.Get_Transform();
    return {t.Position(), t.Rotation(), t.Lossy_Scale()};
}
