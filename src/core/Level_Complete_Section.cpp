/*
 * Shows the completed screen and waits for its callback, then moves on to the achievement unlock
 * section. The Active flag spans that wait: Start_Section sets it, End_Section clears it, and
 * Next_Clicked does nothing outside it.
 */
#include "core/Level_Complete_Section.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "platform/reflect/Reflection.h"
#include "services/Level_Completed_Screen.h"
#include "shop/Tutorial_Elements.h"

void Level_Complete_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
    r.Method("Next_Clicked", &Level_Complete_Section::Next_Clicked);
    r.Method("SkipLevel", &Level_Complete_Section::SkipLevel);
}
STOMP_REGISTER_COMPONENT(Level_Complete_Section);

void Level_Complete_Section::Start_Section()
{
    Announce("Level_Complete_Section");
    // Set before Show, so a callback that arrives as soon as the screen is up is accepted.
    Active = true;
    // The first level's hint must not lie over the end screen of a level played in a few seconds.
    if (GDG::UI_Control && GDG::UI_Control->Tutorial_Elements)
        GDG::UI_Control->Tutorial_Elements->Hide_Tap_And_Hold();
    if (GDG::UI_Control && GDG::UI_Control->Level_Completed_Screen)
        GDG::UI_Control->Level_Completed_Screen->Show(
            GDG_Utils::While_Alive(this, &Level_Complete_Section::Next_Clicked));
}

void Level_Complete_Section::Next_Clicked()
{
    if (!Active)
        return;
    // Clears Active before the next section starts, so a repeated Next_Clicked stops at the check
    // above.
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Achievement_Unlock_Section)
        GDG::Section_Control->Achievement_Unlock_Section->Start_Section();
}

void Level_Complete_Section::End_Section()
{
    Active = false;
    if (GDG::UI_Control && GDG::UI_Control->Level_Completed_Screen)
        GDG::UI_Control->Level_Completed_Screen->Hide();
}
