#pragma once

class Game_Object;

// Told when an object's world pose may have changed (its transform or one above it was set)
// or its layer was set, so a watcher keeps a list of changes instead of polling every object.
// `note` is what the watcher left on the transform with itself, so it need not look the object up.
class Pose_Listener
{
public:
    virtual void Pose_Changed(const Game_Object& object, void* note) = 0;

protected:
    ~Pose_Listener() = default;
};
