#pragma once

#include "platform/backend/common/Ad_Panel.h"

class Gl_Ui_Renderer;
class Stand_In_Ad_Service;

// Puts the stand-in ad service's ads on screen: it installs itself as the service's presenter
// (again whenever the services are replaced) and draws the panels of Ad_Panel, the banner strip
// and the countdown over everything else.
class Sdl_Ad_Presenter
{
public:
    ~Sdl_Ad_Presenter();

    // Presents the ads of the stand-in currently installed; cheap to call every frame.
    void Attach_To_Current_Service();
    void Detach();

    void Update(float real_dt, Vec2 screen);
    void Draw(Gl_Ui_Renderer& ui, Vec2 screen, const Rect& safe_area, bool banner_shown, double seconds);

    Ad_Panel& Panel() { return m_Panel; }

private:
    Ad_Panel m_Panel;
    Stand_In_Ad_Service* m_Service = nullptr;
};
