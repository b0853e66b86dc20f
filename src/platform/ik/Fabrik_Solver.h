#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Leg IK by FABRIK (forward and backward reaching): after every frame the chain of joints,
// root to tip, is bent so that the tip reaches Target, each bone keeping the length it had
// when the solver first ran. A target out of reach stretches the chain straight towards it.
// Each joint is turned so that its child lies along the solved bone; with a Pole the middle
// joints (the knee) bend towards it. The root stays where its parent puts it.
// Switching the component off leaves the joints where they are (the ragdoll takes over).
class Fabrik_Solver : public Component
{
public:
    std::vector<Ref<Game_Object>> Joints; // root first, tip last
    Ref<Game_Object> Target;
    Ref<Game_Object> Pole;
    int Iterations = 10;
    float Tolerance = 0.001f;
    // Give the tip the target's rotation (a foot that follows its foot object).
    bool Match_Target_Rotation = false;

    static void Reflect(Reflector& r);

    void Solve();
    // Forgets the bone lengths, so the next Solve measures the chain again.
    void Reset_Lengths() { m_Lengths.clear(); }
    // The reach of the straight chain: its bone lengths, or before the first Solve the
    // distances between the joints as they stand.
    float Chain_Length() const;

    void Late_Update() override;

private:
    // The positions that solve the chain, in place.
    void Reach(std::vector<Vec3>& p, Vec3 target) const;
    void Bend_Towards_Pole(std::vector<Vec3>& p, Vec3 pole) const;

    std::vector<float> m_Lengths;
    // Kept between solves so a frame allocates nothing.
    std::vector<Game_Object*> m_Joint_Scratch;
    std::vector<Vec3> m_Point_Scratch;
};
