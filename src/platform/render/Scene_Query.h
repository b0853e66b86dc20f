#pragma once

#include "platform/scene/Engine.h"

// Lookups the renderer and the game share over the loaded scenes.
class Scene_Query
{
public:
    // The first enabled T on an active object of the loaded scenes that keep accepts, in scene
    // order then depth-first; null when there is none (or no engine).
    template <class T, class Keep> static T* First_Enabled(Keep keep)
    {
        Engine* engine = Engine::Current();
        if (!engine)
            return nullptr;
        for (Scene* s : engine->Loaded_Scenes())
            for (size_t i = 0; i < s->Root_Count(); ++i)
                for (T* t : s->Root(i)->template Get_Components_In_Children<T>(false))
                    if (t->Enabled() && keep(*t))
                        return t;
        return nullptr;
    }
};
