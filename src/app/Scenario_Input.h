#pragma once

#include <string>

class Game_App;

// Pointer input and button clicks as a script or the autoplay bot gives them: presses go to
// the full-screen touch surface at its centre, clicks to a button as a tap would.
class Scenario_Input
{
public:
    bool Press(Game_App& app, std::string& error);
    bool Release(Game_App& app, std::string& error);
    bool Drag(Game_App& app, float dx, float dy, std::string& error);
    bool Click(Game_App& app, const std::string& path, std::string& error);
    bool Is_Pressed() const { return m_Pressed; }
    void Reset() { m_Pressed = false; }

private:
    bool m_Pressed = false;
    float m_X = 0.0f;
    float m_Y = 0.0f;
};
