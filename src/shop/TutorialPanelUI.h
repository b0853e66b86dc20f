#pragma once

#include <vector>

#include "platform/external/Listener_List.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/FTutorialButton.h"

class Game_Object;

// Walks the player through real buttons: an invisible copy of each lies over the panel and
// does what the real one does, a pulsing hand points at it, and a tap on it moves on.
class TutorialPanelUI : public Component
{
public:
    static constexpr float Hand_Delay = 0.1f;

    Ref<Game_Object> Hand_Rect;
    std::vector<FTutorialButton> ButtonsList;
    int32_t Button_Index = 0;
    Vec2 Button_Offset{0.0f, 0.0f};

    static void Reflect(Reflector& r);

    void Awake() override;
    void Update() override;

    void AddButton(Game_Object* button, bool IsCloned, Vec2 Offset);
    void UpdateHandPosition();
    void OnButtonClicked();

private:
    void CloneButton(FTutorialButton& step);
    Routine Place_Hand();

    // The tap on the current step's copy; it goes with the panel.
    Subscription m_Copy_Clicked;
};
