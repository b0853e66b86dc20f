#pragma once

#include "platform/scene/Component.h"

class Game_Object;

// Fades, locks or lets touches through a whole branch of the interface. The groups on an
// object and above it multiply their alpha; any group that is not Interactable locks the
// widgets below it; any group that does not block raycasts lets touches through to what lies
// beneath. A group with Ignore_Parent_Groups stops the walk upwards. Alpha does not stop
// touches: an invisible group still takes them.
class Canvas_Group : public Component
{
public:
    bool Interactable = true;
    bool Blocks_Raycasts = true;
    bool Ignore_Parent_Groups = false;

    Canvas_Group();
    ~Canvas_Group() override;

    static void Reflect(Reflector& r);

    float Get_Alpha() const { return m_Alpha; }
    void Set_Alpha(float alpha);

    // Combined effect of the enabled groups on the object and its parents.
    static float Group_Alpha(const Game_Object& object);
    static bool Group_Blocks_Raycasts(const Game_Object& object);
    static bool Group_Interactable(const Game_Object& object);
    // The same answers by looking through the components of the object and each parent.
    static bool Group_Blocks_Raycasts_By_Walk(const Game_Object& object);
    static bool Group_Interactable_By_Walk(const Game_Object& object);

private:
    float m_Alpha = 1.0f;
};
