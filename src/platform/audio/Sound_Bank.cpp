/*
 * Compares the clip registry's names with the names of the objects below this one that carry an
 * audio source, and creates a child for each clip left over.
 */
#include "platform/audio/Sound_Bank.h"

#include <set>
#include <string>

#include "platform/audio/Audio_Clip.h"
#include "platform/audio/Audio_Source.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Sound_Bank);

void Sound_Bank::Reflect(Reflector& r)
{
    // Before the main controller and everything it starts.
    r.Execution_Order(-2000);
}

void Sound_Bank::Awake()
{
    // Objects count by their own name, whatever their source's Clip holds.
    std::set<std::string> present;
    for (Audio_Source* source : Object().Get_Components_In_Children<Audio_Source>(true))
        present.insert(source->Object().Name());
    Engine& engine = Engine::Get();
    for (const std::string& name : Audio_Clip::Names())
    {
        if (present.count(name))
            continue;
        // Named after the clip, so a later pass finds it present.
        Game_Object* child = engine.Create_Object(name, &Object());
        child->Add_Component<Audio_Source>()->Clip = name;
    }
}
