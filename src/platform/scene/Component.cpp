#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

Component::Component() : m_Life(Life_Token::Make()) {}

Component::~Component()
{
    m_Life->alive = false;
}

Transform& Component::Get_Transform() const
{
    return m_Object->Get_Transform();
}

const std::string& Component::Name() const
{
    return m_Object->Name();
}

void Component::Set_Enabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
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
