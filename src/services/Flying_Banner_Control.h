#pragma once

#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

// The banner that slides in and out, and the cross-promotion pictures it draws from.
class Flying_Banner_Control : public Component
{
public:
    Vec3 Show_Position{};
    Vec3 Hide_Position{};
    std::vector<std::string> Cross_Promo_Images;

    static void Reflect(Reflector& r);

    // Asks the in-game ad service for a picture drawn at random from Cross_Promo_Images.
    void LoadCrossPromoAdImage();
    // Slides in or out over a second.
    void Show_Banner();
    void Hide_Banner();
};
