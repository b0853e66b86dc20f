#pragma once

#include <string>

#include "platform/scene/Component.h"

// Opens a fixed web link (http or https only) with the system; a button is wired to it.
class Link_Opener : public Component
{
public:
    std::string Link;

    static void Reflect(Reflector& r);

    void Open_Link();
};
