/*
 * Decides at the start of a level whether to ask for a rating, and records the answer.
 * Level_Started checks the completion flag and the level schedule, Show_Popup adds the check for
 * an earlier "later", and star clicks change only Rating and the star objects until the player
 * confirms. Confirming and refusing both end in Complete_Rating, which stores the flag, while
 * "later" just notes the current level index in a field.
 */
#include "services/Rate_Review_Popup.h"

#include "core/GDG.h"
#include "core/Settings.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "progression/Game_Control.h"

namespace
{
int Current_Level_Index()
{
    // Without a game control the level counts as index 0.
    return GDG::Game_Control ? GDG::Game_Control->Current_Level_Index : 0;
}
} // namespace

void Rate_Review_Popup::Reflect(Reflector& r)
{
    r.Field("Ask_On_Level", &Rate_Review_Popup::Ask_On_Level);
    r.Field("Later_Interval", &Rate_Review_Popup::Later_Interval);
    r.Field("Later_Clicked_Level", &Rate_Review_Popup::Later_Clicked_Level);
    r.Field("Popup_Content", &Rate_Review_Popup::Popup_Content);
    r.Field("Stars", &Rate_Review_Popup::Stars);
    r.Field("Rating", &Rate_Review_Popup::Rating);
    r.Field("Rating_Complete", &Rate_Review_Popup::Rating_Complete);
    r.Method("Level_Started", &Rate_Review_Popup::Level_Started);
    r.Method("Show_Popup", &Rate_Review_Popup::Show_Popup);
    r.Method("Hide_Popup", &Rate_Review_Popup::Hide_Popup);
    r.Method("Star_Clicked", &Rate_Review_Popup::Star_Clicked);
    r.Method("Rate_Clicked", &Rate_Review_Popup::Rate_Clicked);
    r.Method("Later_Clicked", &Rate_Review_Popup::Later_Clicked);
    r.Method("Never_Clicked", &Rate_Review_Popup::Never_Clicked);
    r.Method("Set_Save_Data", &Rate_Review_Popup::Set_Save_Data);
}
STOMP_REGISTER_COMPONENT(Rate_Review_Popup);

bool Rate_Review_Popup::Is_Asking_Level(int level_index) const
{
    // With the defaults 5 and 2, levels 5, 7 and 9 ask, level 6 leaves a remainder of 1 and level
    // 4 gives a negative distance. A Later_Interval of 0 or less leaves only the first asking
    // level, and testing it first keeps the modulo from dividing by zero.
    const int d = level_index - Ask_On_Level;
    if (d == 0)
        return true;
    return d > 0 && Later_Interval > 0 && d % Later_Interval == 0;
}

void Rate_Review_Popup::Level_Started()
{
    // Only this path looks at Rating_Complete; a direct call to Show_Popup does not.
    if (Rating_Complete)
        return;
    if (Is_Asking_Level(Current_Level_Index()))
        Show_Popup();
}

void Rate_Review_Popup::Show_Popup()
{
    // "Later" keeps the popup away for the rest of that level index, retries included.
    if (Later_Clicked_Level == Current_Level_Index())
        return;
    Game_Object* content = Popup_Content.Get();
    if (!content)
        return;
    // Redraws the stars from the remembered rating before the popup becomes visible; the initial
    // -1 lights none.
    Star_Clicked(Rating);
    content->Set_Active(true);
    Settings::Play_Window_Open_Anim(*content);
}

void Rate_Review_Popup::Hide_Popup()
{
    if (Game_Object* content = Popup_Content.Get())
        content->Set_Active(false);
}

void Rate_Review_Popup::Star_Clicked(int rating)
{
    Rating = rating;
    // The index is cast to int because an unsigned comparison would turn a rating of -1 into a
    // huge number and light every star. A rating of 3 lights indices 0, 1 and 2.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Game_Object* star = Stars[i].Get())
            star->Set_Active(int(i) < rating);
}

void Rate_Review_Popup::Rate_Clicked()
{
    // -1 means no star has been picked yet: the click is ignored and the popup stays open.
    if (Rating == -1)
        return;
    if (Rating > 2)
        Start_Store_Review();
    Complete_Rating();
}

void Rate_Review_Popup::Later_Clicked()
{
    Later_Clicked_Level = Current_Level_Index();
    Hide_Popup();
}

void Rate_Review_Popup::Never_Clicked()
{
    Complete_Rating();
}

void Rate_Review_Popup::Complete_Rating()
{
    Hide_Popup();
    Rating_Complete = 1;
    Store().Set_Int("Rate_Review_Popup_Data", 1);
}

void Rate_Review_Popup::Start_Store_Review()
{
    // Request, then launch with the granted request; a refusal ends the flow quietly.
    Services::Store_Review().Request_Review(
        [](bool flow_available)
        {
            if (flow_available)
                Services::Store_Review().Launch_Review([] {});
        });
}
