// Placeholder until the copier lands.
#include "platform/scene/Object_Copier.h"

Game_Object* Object_Copier::Copy(Engine&, const Game_Object&, Game_Object*, Scene*)
{
    return nullptr;
}
