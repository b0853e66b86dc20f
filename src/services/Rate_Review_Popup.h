#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Asks for a store rating at fixed level indices (Ask_On_Level, then every Later_Interval
// levels). Three stars or more open the store's review flow; rating or "never" ends the asking
// for good.
class Rate_Review_Popup : public Component
{
public:
    int Ask_On_Level = 5;
    int Later_Interval = 2;
    int Later_Clicked_Level = -1;
    Ref<Game_Object> Popup_Content;
    std::vector<Ref<Game_Object>> Stars;
    int Rating = -1;
    int Rating_Complete = 0;

    static void Reflect(Reflector& r);

    void Level_Started();
    void Show_Popup();
    void Hide_Popup();
    void Star_Clicked(int rating);
    void Rate_Clicked();
    void Later_Clicked();
    void Never_Clicked();
    void Set_Save_Data(int rating_complete) { Rating_Complete = rating_complete; }

    // Whether the popup is offered at this level index (Rating_Complete aside).
    bool Is_Asking_Level(int level_index) const;

private:
    void Complete_Rating();
    void Start_Store_Review();
};
