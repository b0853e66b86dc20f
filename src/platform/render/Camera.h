#pragma once

#include <string>

#include "platform/math/Colour.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

// A perspective camera: the renderer draws the scene from every enabled camera on an
// active object, the main one to the window and the others into their Target_Texture.
// Placement cameras (poses only) are switched off and never drawn.
class Camera : public Component
{
public:
    float Field_Of_View = 60.0f; // vertical, degrees
    float Near_Clip = 0.3f;
    float Far_Clip = 1000.0f;
    bool Is_Main = false;
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    int Depth = 0;
    // Clear to Clear_Colour instead of drawing the sky.
    bool Clear_Solid = false;
    Colour Clear_Colour{0.19f, 0.3f, 0.47f, 1.0f};
    // Render texture name; empty draws to the window.
    std::string Target_Texture;

    Camera();
    ~Camera() override;

    static void Reflect(Reflector& r);

    // The first enabled Is_Main camera on an active object of the loaded scenes; null if none.
    static Camera* Main();

    // Where object's position falls in this camera's picture (the window, or its Target_Texture):
    // x and y as fractions of the picture from its top left, z the distance in front of the
    // camera (negative behind it). Tools use it to find a scene object on a screenshot.
    Vec3 Screen_Point(Game_Object* object) const;
};
