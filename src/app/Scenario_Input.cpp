#include "app/Scenario_Input.h"

#include "app/Game_App.h"
#include "platform/scene/Engine.h"

bool Scenario_Input::Press(Game_App& app, std::string& error)
{
    if (m_Pressed)
        return error = "press: the pointer is already down", false;
    m_Pressed = true;
    return true;
}

bool Scenario_Input::Release(Game_App& app, std::string& error)
{
    if (!m_Pressed)
        return error = "release: the pointer is not down", false;
    m_Pressed = false;
    return true;
}

bool Scenario_Input::Drag(Game_App& app, float dx, float dy, std::string& error)
{
    error = "drag: no touch surface in this build";
    return false;
}

bool Scenario_Input::Click(Game_App& app, const std::string& path, std::string& error)
{
    error = "click: no buttons in this build";
    return false;
}

bool Scenario_Input::Autoplay_Available() const
{
    return false;
}

void Scenario_Input::Autoplay_Frame(Game_App&) {}

void Scenario_Input::Autoplay_Stop(Game_App&) {}
