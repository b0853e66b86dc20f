#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Life_Token.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Loop_Type.h"

// The state of one running tween or sequence, shared by the manager and every Tween handle.
// Game code holds Tween / Sequence handles; only the tween files touch this directly.
struct Tween_Core
{
    // One entry of a sequence: a nested tween or a callback, at a time from the sequence's start.
    struct Item
    {
        double At = 0.0;
        std::shared_ptr<Tween_Core> Child;
        std::function<void()> Callback;
        bool Done = false;  // callback fired / child completed in this loop
        double Last = -1.0; // child time last applied; -1 never
    };

    //--- Set up
    float Duration = 0.0f; // one loop, without the delay
    float Delay = 0.0f;
    int Loops = 1; // -1 loops for ever
    Loop_Type Loop_Kind = Loop_Type::Restart;
    Ease Curve = Ease::Out_Quad;
    std::function<float(float)> Custom_Curve;
    bool Is_Sequence = false;
    std::function<void()> Begin;      // reads the start values once, when the delay has passed
    std::function<void(float)> Apply; // writes the value for an eased progress
    std::function<void()> On_Update;
    std::function<void()> On_Complete;
    std::shared_ptr<Life_Token> Owner; // the tween ends quietly when this dies
    const void* Target = nullptr;      // identity for Kill_Target
    int64_t Created_Frame = -1;

    //--- Sequence
    std::vector<Item> Items;
    double Last_Append_At = 0.0;
    Tween_Core* Parent = nullptr;

    //--- Progress
    double Elapsed = 0.0;
    bool Captured = false;
    bool Completed = false;
    bool Killed = false;
    int Last_Loop = -1;

    bool Is_Active() const { return !Completed && !Killed; }
    bool Owner_Alive() const { return !Owner || Owner->alive; }

    // Delay plus every loop; infinite for endless loops.
    double Total() const;
    // The time a parent sequence gives this child: endless loops count once.
    double Span() const;

    // Moves the top-level clock on; completes (and calls On_Complete) at the end.
    void Advance(double dt);
    // Puts the tween at elapsed time e (delay included). at_end: the end of the current loop.
    void Goto(double e, bool at_end = false);
    void Kill(bool complete);
    // Marks this and every nested tween killed.
    void Mark_Killed();
    // Kills nested tweens aimed at target; returns how many.
    int Kill_Nested_Target(const void* target, bool complete);

    // Sequence building.
    void Insert(double at, std::shared_ptr<Tween_Core> child);
    void Insert_Callback(double at, std::function<void()> callback);
    void Recompute_Duration();

private:
    float Eased(float p) const;
    // t: sequence time; infinite puts every entry at its end.
    void Apply_Items(double t, bool forward, int loop);
    void Rewind_Item(Item& item);
};
