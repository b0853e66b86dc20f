#include "platform/physics/World_Pose.h"

#include "platform/scene/Game_Object.h"

World_Pose World_Pose::Of(const Game_Object& object)
{
    const Transform& t = object.Get_Transform();
    if (!object.Parent())
        return {t.Local_Position(), t.Local_Rotation(), t.Local_Scale()};
    return Of(*object.Parent()).Child(t.Local_Position(), t.Local_Rotation(), t.Local_Scale());
}
