/*
 * Gives derived sections their reflected start and end methods and their announcement event.
 */
#include "core/Section.h"

#include <string>

#include "core/Game_Events.h"
#include "platform/reflect/Reflection.h"

void Section::Reflect(Reflector& r)
{
    r.Method("Start_Section", &Section::Start_Section);
    r.Method("End_Section", &Section::End_Section);
}

STOMP_REGISTER_COMPONENT(Section);

void Section::Announce(const char* section_name) const
{
    // The temporary string lives until Emit returns, so a listener that keeps the text must copy
    // it.
    Game_Events::Emit(std::string("section:") + section_name);
}
