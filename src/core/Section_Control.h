#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Section;

// The sections of the screen flow, set in the main scene.
class Section_Control : public Component
{
public:
    Ref<Section> Loader_Section;
    Ref<Section> Home_Section;
    Ref<Section> Game_Section;
    Ref<Section> Revive_Game_Section;
    Ref<Section> Level_Complete_Section;
    Ref<Section> Level_Failed_Section;
    Ref<Section> Achievement_Unlock_Section;

    static void Reflect(Reflector& r);

    void Start_Entry_Section();
};
