#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// Draws the gauge's needle. Interface rectangles do not turn, so the needle is the thin
// wedge between two radial fills that start at the gauge's left edge and run clockwise: the
// needle's colour up to just past its angle, covered by the face's colour up to just before
// it. Sits on the needle object, whose rotation about the screen normal is the angle.
class RV_Gauge_Needle : public Component
{
public:
    Ref<Image> Needle_Fill;
    Ref<Image> Needle_Cover;
    float Half_Width = 2.5f; // degrees each side of the angle

    static void Reflect(Reflector& r);

    void Late_Update() override;
};
