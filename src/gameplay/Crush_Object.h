#pragma once

#include "platform/scene/Component.h"

// A crushable object of a level. For now only what the crush list and the revive read.
class Crush_Object : public Component
{
public:
    bool Fail = false; // stepping on it fails the step

    static void Reflect(Reflector& r);

    void Convert_To_Gold_Materials() {}
    void Restore_Original_Materials() {}
};
