/*
 * Gives components short ways to their object, its engine and that engine's services. Creating and
 * destroying objects goes through the owning object's engine, while enabling and routines use the
 * current one. The accessors that go through the object need the component to be attached already.
 */
#include "platform/scene/Component.h"

#include "platform/physics/Physics_World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"

Component::Component() : m_Life(Life_Token::Make()) {}

Component::~Component()
{
    // The token is a separate object, marked dead here; Is_Active_And_Enabled reads the same flag.
    m_Life->alive = false;
    Game_Object::Structure_Changed();
}

Transform& Component::Get_Transform() const
{
    return m_Object->Get_Transform();
}

Engine& Component::Get_Engine() const
{
    return Object().Get_Engine();
}

Game_Object* Component::Instantiate(const Game_Object& original, Game_Object* parent) const
{
    return Get_Engine().Instantiate(original, parent);
}

Game_Object* Component::Instantiate(const Game_Object& original, Vec3 position, Quat rotation,
                                    Game_Object* parent) const
{
    return Get_Engine().Instantiate(original, position, rotation, parent);
}

void Component::Destroy(Game_Object* object) const
{
    Get_Engine().Destroy(object);
}

void Component::Destroy(Component* component) const
{
    Get_Engine().Destroy(component);
}

Physics_World& Component::Physics() const
{
    return Physics_World::Of(Get_Engine());
}

Tween_Manager& Component::Tweens() const
{
    return Tween_Manager::Of(Get_Engine());
}

Key_Value_Store& Component::Store() const
{
    return Get_Engine().Store();
}

const std::string& Component::Name() const
{
    return m_Object->Name();
}

void Component::Set_Enabled(bool enabled)
{
    // Setting the same value again stops here, so the engine is told only of real changes.
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // Without an object or a running engine the flag still changes, but nobody is notified.
    if (m_Object && Engine::Current())
        Engine::Current()->Component_Enabled_Changed(*this);
}

bool Component::Is_Active_And_Enabled() const
{
    return m_Enabled && m_Object && m_Object->Active_In_Hierarchy() && m_Life->alive;
}

Routine_Handle Component::Start_Routine(Routine routine)
{
    return Engine::Get().Start_Routine(std::move(routine), m_Object, this);
}

void Component::Stop_Routine(const Routine_Handle& handle)
{
    Engine::Get().Stop_Routine(handle);
}
