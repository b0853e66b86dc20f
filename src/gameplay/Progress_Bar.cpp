/*
 * Shows or hides the bar's own object and passes a fill ratio on to its image; the three
 * operations can also be bound by name through reflection.
 */
#include "gameplay/Progress_Bar.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"

void Progress_Bar::Reflect(Reflector& r)
{
    r.Field("Progress_Fill", &Progress_Bar::Progress_Fill);
    r.Method("Show", &Progress_Bar::Show);
    r.Method("Hide", &Progress_Bar::Hide);
    r.Method("Set_Progress", &Progress_Bar::Set_Progress);
}
STOMP_REGISTER_COMPONENT(Progress_Bar);

void Progress_Bar::Show()
{
    Object().Set_Active(true);
}

void Progress_Bar::Hide()
{
    Object().Set_Active(false);
}

void Progress_Bar::Set_Progress(float ratio)
{
    // The ratio is passed on unclamped; with no image bound the call does nothing.
    if (Progress_Fill)
        Progress_Fill->Set_Fill_Amount(ratio);
}
