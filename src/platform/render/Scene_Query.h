#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"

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
        T* found = nullptr;
        engine->Any_Loaded_Scene(
            [&](const Scene& s)
            {
                for (size_t i = 0; i < s.Root_Count() && !found; ++i)
                    if (const Game_Object* root = s.Root(i); root->Active_In_Hierarchy())
                        // Stops at the first match: the main camera is asked for every frame,
                        // and it sits near the top of the first scene, ahead of a whole level.
                        found = root->template Find_Component_In_Children<T>(
                            [&](const T& t) { return t.Enabled() && keep(t); });
                return found != nullptr;
            });
        return found;
    }
};
