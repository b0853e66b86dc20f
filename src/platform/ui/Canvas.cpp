/*
 * Works out how many screen pixels a canvas unit covers, and gathers canvases and graphics in the
 * order they draw. The scale is cached against its inputs and recomputed when one of them differs.
 * Both lists are built anew on each call and hold plain pointers, so they do not keep their
 * components alive.
 */
#include "platform/ui/Canvas.h"

#include "platform/util/Std_Compat.h"
#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"

STOMP_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(Reflector& r)
{
    r.Field("Sort_Order", &Canvas::Sort_Order)
        .Field("Scale_Mode", &Canvas::Scale_Mode)
        .Field("Screen_Match_Mode", &Canvas::Screen_Match_Mode)
        .Field("Reference_Resolution", &Canvas::Reference_Resolution)
        .Field("Match_Width_Or_Height", &Canvas::Match_Width_Or_Height)
        .Field("Scale_Factor", &Canvas::Scale_Factor);
}

void Canvas::Awake()
{
    Rect_Transform::Require(Object());
}

float Canvas::Screen_Scale_Factor() const
{
    // A reference side of zero or less cannot be divided by or put through the logarithm, so it
    // falls back to the fixed factor, or to 1 when that is not positive either.
    if (Scale_Mode == e_Scale_Mode::Constant_Pixel_Size || Reference_Resolution.x <= 0.0f ||
        Reference_Resolution.y <= 0.0f)
        return Scale_Factor > 0.0f ? Scale_Factor : 1.0f;
    const Scale_Inputs in{Screen::Width(),
                          Screen::Height(),
                          Std_Compat::Bit_Cast<uint32_t>(Reference_Resolution.x),
                          Std_Compat::Bit_Cast<uint32_t>(Reference_Resolution.y),
                          Std_Compat::Bit_Cast<uint32_t>(Match_Width_Or_Height),
                          Screen_Match_Mode};
    if (m_Scale_Known && in == m_Scale_Inputs)
        return m_Scale;
    // Blending on a log scale keeps a screen twice as wide and half as tall at scale 1.
    float log_w = std::log2(float(in.width) / Reference_Resolution.x);
    float log_h = std::log2(float(in.height) / Reference_Resolution.y);
    // With a 1080x1920 reference on a 2160x1920 screen the logs are 1 and 0: Expand takes 0, a
    // scale of 1, while a match of 0.5 gives 2^0.5, about 1.41.
    if (Screen_Match_Mode == e_Screen_Match_Mode::Expand)
        m_Scale = std::exp2(std::min(log_w, log_h));
    else
    {
        float m = std::clamp(Match_Width_Or_Height, 0.0f, 1.0f);
        m_Scale = std::exp2(log_w + (log_h - log_w) * m);
    }
    m_Scale_Inputs = in;
    m_Scale_Known = true;
    return m_Scale;
}

std::vector<Canvas*> Canvas::Root_Canvases_In_Draw_Order()
{
    std::vector<Canvas*> out;
    Engine* engine = Engine::Current();
    if (!engine)
        return out;
    for (Scene* scene : engine->Loaded_Scenes())
        for (size_t i = 0; i < scene->Root_Count(); ++i)
            for (Canvas* c : scene->Root(i)->Get_Components_In_Children<Canvas>(false))
            {
                Game_Object* parent = c->Object().Parent();
                // The search starts at the parent, so a canvas does not find itself and count as
                // nested.
                if (c->Enabled() && !(parent && parent->Get_Component_In_Parent<Canvas>()))
                    out.push_back(c);
            }
    // Must be stable, or canvases with equal Sort_Order could lose their scene order.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->Sort_Order < b->Sort_Order; });
    return out;
}

std::vector<Graphic*> Canvas::Graphics_In_Draw_Order() const
{
    std::vector<Graphic*> out;
    // Graphics under a nested canvas are included too, and its Sort_Order does not move them.
    for (Graphic* g : Object().Get_Components_In_Children<Graphic>(false))
        if (g->Enabled())
            out.push_back(g);
    return out;
}
