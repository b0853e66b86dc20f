#pragma once

class Game_Object;
class Component;

// A subsystem the frame loop drives (physics, tweens, audio). Modules are called in the
// order they were added.
class Engine_Module
{
public:
    virtual ~Engine_Module() = default;
    // After the Fixed_Update hooks of one physics step.
    virtual void Physics_Step(float fixed_dt) {}
    // After the Update hooks and routines of a frame, before Late_Update.
    virtual void Frame_Update(float dt) {}
    // When a component is about to be freed (after On_Destroy).
    virtual void Component_Destroyed(Component& component) {}
};
