#pragma once

#include "platform/scene/Component.h"

// A step of the screen flow. Starting one shows its screen and wires its handlers; each
// handler decides which section comes next.
class Section : public Component
{
public:
    virtual void Start_Section() = 0;
    virtual void End_Section() = 0;

    static void Reflect(Reflector& r);

protected:
    // Tools wait for "section:<Name>" at the start of every section.
    void Announce(const char* section_name) const;
};
