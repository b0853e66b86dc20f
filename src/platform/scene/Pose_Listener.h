#pragma once

class Game_Object;

// Told when an object's world pose may have changed (its transform or one above it was set)
// or its layer was set, so a watcher keeps a list of changes instead of polling every object.
class Pose_Listener
{
public:
    virtual void Pose_Changed(const Game_Object& object) = 0;

protected:
    ~Pose_Listener() = default;
};
