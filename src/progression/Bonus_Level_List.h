#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

// A bonus level list: a short fixed sequence of level scenes, opened for tickets or a video.
// The object's name is the list's name everywhere.
class Bonus_Level_List : public Component
{
public:
    enum class e_Item_State
    {
        RV_Locked,
        Buyable,
        Owned,
        Coming_Soon
    };

    // The picture the list's button shows (a sprite name).
    std::string Image;
    std::vector<std::string> Bonus_Levels;
    e_Item_State State = e_Item_State::RV_Locked;
    int Price = 0;
    // The completion action of the last click; runs once the list has started.
    std::function<void()> Click_Update_Callback;

    static void Reflect(Reflector& r);

    bool Unlocked() const { return State == e_Item_State::Owned; }
    // Only ever opens a list; nothing locks one again.
    void Set_Unlocked(bool unlocked);
    void Set_State(e_Item_State new_state);

    void Item_Button_Clicked(std::function<void()> click_update_callback);
    void Watch_Ad_For_Item();
    void Ad_Watched_For_Item();
    void Buy_Item();
    void Click_After_Ad_Watch();
    void Use_Item();
};
