#pragma once

#include <string>

class Game_App;

// Pointer input and button clicks as a script or the autoplay bot gives them: presses go to
// the full-screen touch surface at its centre, clicks to a button as a tap would, and taps to
// whatever a finger at that point of the screen would touch.
class Scenario_Input
{
public:
    bool Press(Game_App& app, std::string& error);
    bool Release(Game_App& app, std::string& error);
    bool Drag(Game_App& app, float dx, float dy, std::string& error);
    bool Click(Game_App& app, const std::string& path, std::string& error);
    // A finger down and up at (x, y), fractions of the screen from its top left, through the
    // window's pointer path: the topmost element under the point that takes touches gets it.
    bool Tap(Game_App& app, float x, float y, std::string& error);
    bool Is_Pressed() const { return m_Pressed; }
    void Reset() { m_Pressed = false; }

private:
    bool m_Pressed = false;
    float m_X = 0.0f;
    float m_Y = 0.0f;
};
