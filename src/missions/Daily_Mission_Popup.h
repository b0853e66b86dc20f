#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Daily_Mission;
class Daily_Mission_Panel;
class Game_Object;
class Text;

// The mission popup: a panel per active daily mission, the active big-reward mission and the
// time left in the daily period. Two instances with different layouts exist; the UI holder
// picks one. Built anew from the missions each time it opens and after every claim.
class Daily_Mission_Popup : public Component
{
public:
    Ref<Game_Object> Daily_Mission_Panel_Prefab;
    Ref<Game_Object> Daily_Mission_Content;
    Ref<Game_Object> Big_Reward_Panel_Prefab;
    Ref<Game_Object> Big_Reward_Content;
    Ref<Text> Timer_Text;
    std::vector<Ref<Daily_Mission_Panel>> Daily_Mission_Panel_List;

    static void Reflect(Reflector& r);

    void Show(bool animate);
    void Hide();
    void Update_Content();
    void HandleShowingDailyMissionTutorial();

    // "HH:MM:SS" of the whole time left, hours not wrapped at a day (a fresh period reads
    // 24:00:00, not 00:00:00); an ended period reads 00:00:00.
    static std::string Format_Time_Left(int seconds);

private:
    Routine_Handle Timer;

    void Remove_Panels(Game_Object* content);
    void Build_Content();
    Daily_Mission_Panel* Add_Panel(const Ref<Game_Object>& prefab, const Ref<Game_Object>& content,
                                   Daily_Mission* mission);
    void Update_Timer_Text();
    Routine Timer_Routine();
};
